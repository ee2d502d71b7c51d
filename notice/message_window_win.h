// The message window, Form3, and the helper through which every part of the client shows a
// notice: set strNoticeTitle and strNoticeText of the session context, then ShowNotice().
//
// There is one message window in the process. It copies the two texts when it loads; a notice
// asked for while it is open leaves its texts as they are and waits, with the texts of the moment
// it was asked for, until the open one has closed: then it is shown (notices come in the order
// they were asked for). A modal caller goes on once its own notice has closed.
#pragma once

#include <windows.h>

#include <deque>
#include <string>

#include "notice/message_window.h"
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

  // Loads the window when it is free, then shows it; queues the notice while another is open.
  void Show(NoticeMode mode);
  // Shows the first queued notice when the window is free (a modal one as the modal show would).
  void ShowQueued();

  ui::Label Label1;   // body
  ui::Label Label2;   // title
  ui::Picture Image1;  // holder: OK, normal
  ui::Picture Image2;  // OK button
  ui::Picture Image3;  // holder: OK, hover

 protected:
  void CreateControls() override;

 private:
  struct Queued {
    form3::NoticeTexts texts;
    NoticeMode mode = NoticeMode::kModal;
    unsigned serial = 0;
  };
  [[nodiscard]] bool Load();
  // Loads the window with `notice` and shows it; returns when a modal one has closed.
  void Open(const Queued& notice);
  void OnLoad();
  void OnUnload();
  void OnBackgroundMouseMove();
  void OnImage2MouseMove();
  void OnImage2Click();

  ui::UniqueBitmap background_;
  std::deque<Queued> queue_;
  form3::NoticeTexts loading_;  // the texts the next load shows
  unsigned asked_ = 0;          // serial of the last notice asked for
  unsigned closed_ = 0;         // serial of the last notice closed (they close in order)
  unsigned shown_ = 0;          // serial of the notice the window shows
};

}  // namespace corvane
