// The message window, Form3, and the helper through which every part of the client shows a
// notice: set strNoticeTitle and strNoticeText of the session context, then ShowNotice().
//
// There is one message window in the process. It copies the two texts when it loads; showing it
// again while it is open (a modeless notice) leaves its texts as they are.
#pragma once

#include <windows.h>

#include <string>

#include "ui/label_win.h"
#include "ui/picture_win.h"
#include "ui/window_win.h"

namespace corvane {

enum class NoticeMode {
  kModal,     // the caller waits until OK closes the window (the rule)
  kModeless,  // the caller goes on; the window gets the keyboard focus
};

// Shows the message window with the session context's notice texts.
void ShowNotice(NoticeMode mode = NoticeMode::kModal);
// Sets strNoticeTitle and strNoticeText, then shows the window modally.
void Notify(const std::string& title, const std::string& text);

class MessageWindow : public ui::Window {
 public:
  // The one instance.
  static MessageWindow& Instance();

  // Loads the window when it is not open, then shows it.
  void Show(NoticeMode mode);

  ui::Label Label1;   // body
  ui::Label Label2;   // title
  ui::Picture Image1;  // holder: OK, normal
  ui::Picture Image2;  // OK button
  ui::Picture Image3;  // holder: OK, hover

 protected:
  void CreateControls() override;

 private:
  [[nodiscard]] bool Load();
  void OnLoad();
  void OnBackgroundMouseMove();
  void OnImage2MouseMove();
  void OnImage2Click();

  ui::UniqueBitmap background_;
};

}  // namespace corvane
