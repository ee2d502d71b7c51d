// The login window, Form1, on Windows. One object for the process: its variables keep their values
// from one load to the next (a load after a drop), its controls are made anew at every load.
//
//   login_window_win.cpp   controls, message routing, hover effects
//   login_startup_win.cpp  the load: checks, version query, settings, single copy, redial
//   login_lines_win.cpp    server list, line detection, line and mode options, account fields
//   login_connect_win.cpp  connect / cancel, exit, unload, the dial watch and the hand-over
//   login_view_win.cpp     the view toggle and the links
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "controls/xpcombo.h"
#include "login/dial_preparation.h"
#include "login/line_detection.h"
#include "login/login_input.h"
#include "login/login_controls_win.h"
#include "service/server_list.h"
#include "system/registry_result.h"
#include "ui/label_win.h"
#include "ui/picture_win.h"
#include "ui/window_win.h"

namespace corvane {

class LoginWindow : public ui::Window {
 public:
  static LoginWindow& Instance();

  // Creates the window, runs its load and shows it (nothing is shown when the load ended it).
  void Load();

  // When another copy of the program runs: tell the user, bring that copy's window forward and
  // end this program at once.
  void CheckExist();

  // --- controls ---
  ui::Picture Image17;                              // logo link
  ui::Label Label6;                                 // view toggle
  ui::Label Label2, Label3, Label5, Label9;         // "用户", "密码", "记住密码", "自动重连"
  form1::TextBox txtUname, txtUpwd;
  form1::CheckBox Check1, Check2;                   // remember password, automatic redial
  ui::Label lblState;
  form1::Frame Frame1, Frame2;
  form1::OptionButton Option1, Option2;             // "模式二", "模式一"
  form1::OptionButton Option3, Option4, Option5, Option6;  // 网通, 电信, 全网, 网游
  std::array<XPCombo*, 4> XPCombo{};                // XPCombo1..4 at 0..3
  ui::Label Label1, Label7, Label8, Label4;         // links
  ui::Picture Image1, Image6, Image14, Image11;     // connect, exit, help, probe (never visible)
  ui::Picture Image2, Image3, Image4, Image5;       // holders: connect hover/normal, cancel normal/hover
  ui::Picture Image7, Image8, Image15, Image16;     // holders: exit normal/hover, help normal/hover
  ui::Picture Image12, Image13;                     // holders: probe hover/normal
  ui::Picture Image9, Image10;                      // holders: compact / detailed background

  // --- the window's public variables ---
  std::string cncip, telip;
  int32_t strUserline = 0;
  RegistryResult CreateResult;
  std::string strUname, strUpwd;
  int32_t strAdvance = 0, strRemember = 0, strRedial = 0;

  // --- what the server list keeps ---
  ServerList lists;
  form1::DelayTexts cncDelay, telDelay;

  // Handlers, public so that the parts of the window reach each other.
  void OnConnectClick();   // Click of Image1 (and Enter)
  void OnExitClick();      // Click of Image6
  void OnUnload();
  // Hangs up a dial under way or a connection whose hand-over is pending (deleting its entry);
  // gives what it found.
  form1::ExitDial EndDialForExit();
  void OnDialWatchTick();  // Timer1
  void OnServerListTick(); // Timer2
  void LoadServerList();
  void DetectLine();
  void ApplyLineOption();
  void PrepareDial();
  void OnOptionMouseUp(int id);
  void CheckRedialAllowed();
  void OnViewToggle();     // Click of Label6
  void OnBackgroundMouseMove();

  [[nodiscard]] form1::LineOption TickedLine() const;
  void TickLine(form1::LineOption option) const;
  [[nodiscard]] bool CompactShown() const;

 protected:
  void CreateControls() override;

 private:
  LoginWindow() = default;
  void OnLoad();
  void MakePictures();
  void MakeLabels();
  void MakeInputs();
  void MakeLists();
  void SetHandlers();
  void ShowConnectPicture(bool hover);
  [[nodiscard]] bool VersionCheck();
  void ReadSettings();
  void DecideRedial();
  // Whether a message the window posted to itself runs now (not while a modal window has the
  // window disabled: then the user's input is dropped and a redial waits).
  bool OnPostedInput(form1::PostedInput input);
  static LRESULT CALLBACK Hook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  bool HandleHooked(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

  WNDPROC original_ = nullptr;
  ui::UniqueBrush checkBrush_;
  ui::UniqueBrush editBrush_;
  bool loadingList_ = false;
  bool pendingRedial_ = false;
  // The password box's text of the session that was handed over last: the automatic redial after
  // a drop dials with it when nothing was remembered. Kept in memory only, never stored.
  std::string sessionPassword_;
  bool redialWaiting_ = false;
};

// Opens a web page in the user's browser (WebPages::Open, the login window as owner), and starts
// the Windows folder's "explorer" with an address; neither waits.
void OpenWebPage(HWND owner, const std::string& address);
void StartExplorer(const std::string& address);
// The probe window, modal; a failure to open it is ignored.
void OpenProbeFromLogin();

namespace form1 {
// The look of the state line lblState: centred, wrapped inside its box, smaller when a text
// would not fit it whole.
[[nodiscard]] ui::LabelStyle StateLabelStyle();
}  // namespace form1

}  // namespace corvane
