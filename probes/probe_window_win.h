// The probe window, Form4: measures four public sites with the echo probe. Opened modally by the
// login window's "线路自检" link and, through a button that is never visible, by the login and the
// session window (which sets bProbeOpen to 1 first).
#pragma once

#include "probes/probe_window.h"
#include "ui/label_win.h"
#include "ui/picture_win.h"
#include "ui/window_win.h"

namespace corvane {

// Opens the probe window and returns when it has closed.
void OpenProbeWindow();

class ProbeWindow : public ui::Window {
 public:
  static ProbeWindow& Instance();

  // Loads the window (resolving the sites) and shows it modally.
  void Open();
  // Measures the four addresses and shows the results (the start button).
  void RunLatencyProbes();

  // The lookup and the probe; the real ones unless a test puts its own.
  HostLookup lookup;
  EchoProbe probe;

  ui::Label Label9, Label19, Label1, Label2, Label3, Label4, Label5, Label6;
  ui::Picture Image1;  // start
  ui::Picture Image2;  // close
  ui::Picture Image3;  // holder: start, hover
  ui::Picture Image4;  // holder: start, normal
  ui::Picture Image5;  // holder: close, hover
  ui::Picture Image6;  // holder: close, normal

  [[nodiscard]] const ProbeWindowData& data() const { return data_; }

 protected:
  void CreateControls() override;

 private:
  ProbeWindow();
  void OnLoad();
  void OnBackgroundMouseMove();
  void OnImage2Click();

  ProbeWindowData data_;
  ui::UniqueBitmap background_;
};

}  // namespace corvane
