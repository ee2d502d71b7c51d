#include "notice/message_window_win.h"

#include "connection/session_context.h"
#include "notice/message_window.h"
#include "resources/artwork.h"
#include "resources/artwork_win.h"
#include "resources/palette.h"
#include "ui/control_ids.h"

namespace corvane {
void ShowNotice(NoticeMode mode) { MessageWindow::Instance().Show(mode); }

void Notify(const std::string& title, const std::string& text) {
  Session().strNoticeTitle = title;
  Session().strNoticeText = text;
  ShowNotice(NoticeMode::kModal);
}

MessageWindow& MessageWindow::Instance() {
  static MessageWindow window;
  return window;
}

namespace {

// After a notice closed some other way than by its OK button (Alt+F4): the next one from the
// thread's message loop, whichever loop runs.
void CALLBACK ShowQueuedLater(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  MessageWindow::Instance().ShowQueued();
}

}  // namespace

void MessageWindow::Show(NoticeMode mode) {
  const Queued notice{form3::TakeNoticeTexts(Session()), mode, ++asked_};
  if (!IsOpen() && queue_.empty()) {
    Open(notice);
    return;
  }
  // Another notice is open: this one waits for it, with the texts of now.
  queue_.push_back(notice);
  if (mode == NoticeMode::kModeless) return;
  // A modal caller waits until its own notice has been shown and closed.
  while (closed_ < notice.serial) {
    if (!IsOpen() && !queue_.empty()) {
      ShowQueued();
      continue;
    }
    if (!ui::PumpOneMessage()) return;
  }
}

void MessageWindow::ShowQueued() {
  if (IsOpen() || queue_.empty()) return;
  const Queued next = queue_.front();
  queue_.pop_front();
  Open(next);
}

void MessageWindow::Open(const Queued& notice) {
  loading_ = notice.texts;
  shown_ = notice.serial;
  if (!Load()) {
    closed_ = notice.serial;
    return;
  }
  if (notice.mode == NoticeMode::kModal) {
    ShowModal();
  } else {
    ShowModeless();
  }
}

bool MessageWindow::Load() {
  ui::WindowSpec spec;
  spec.caption = form3::kCaption;
  spec.width = ui::TwipsToPixels(form3::kWindow.width);
  spec.height = ui::TwipsToPixels(form3::kWindow.height);
  const HWND active = ::GetActiveWindow();
  spec.owner = active;
  spec.back_colour = art::ToColorRef(art::kPaper);
  on_load = [this] { OnLoad(); };
  on_unload = [this] { OnUnload(); };
  on_mouse_move = [this](POINT) { OnBackgroundMouseMove(); };
  return Create(spec);
}

void MessageWindow::CreateControls() {
  namespace ids = ui::ids;
  background_ = art::RenderArtwork(art::NoticeBackground());
  SetBackground(background_.get());

  ui::LabelStyle title;
  title.align = ui::TextAlign::kCentre;
  title.colour = art::ToColorRef(art::kLabelTitle);
  title.bold = true;
  title.min_size_px = form3::kSmallestTextSize;  // a long title at regular weight
  (void)Label2.Create(*this, ids::kForm3Label2, ui::ToPixels(form3::kLabel2), "", title);

  ui::LabelStyle body;
  body.align = ui::TextAlign::kCentre;
  body.wrap = true;
  body.colour = art::ToColorRef(art::kLabelBody);
  body.line_step = form3::kBodyLineStep;
  body.min_size_px = form3::kSmallestTextSize;
  (void)Label1.Create(*this, ids::kForm3Label1, ui::ToPixels(form3::kLabel1), "", body);

  const ui::PixelRect button = ui::ToPixels(form3::kImage2);
  (void)Image1.Create(*this, ids::kForm3Image1, button, false);
  (void)Image3.Create(*this, ids::kForm3Image3, button, false);
  Image1.Hold(art::RenderArtwork(art::ButtonPicture(art::kCaptionOk, art::ButtonState::kNormal)));
  Image3.Hold(art::RenderArtwork(art::ButtonPicture(art::kCaptionOk, art::ButtonState::kHover)));
  (void)Image2.Create(*this, ids::kForm3Image2, button, true);
  Image2.CopyPictureFrom(Image1);
  Image2.on_mouse_move = [this](POINT) { OnImage2MouseMove(); };
  Image2.on_click = [this] { OnImage2Click(); };
}

// The texts are read here only: changing them while the window is open changes nothing.
void MessageWindow::OnLoad() {
  Label2.SetText(loading_.title);
  Label1.SetText(loading_.body);
}

void MessageWindow::OnUnload() {
  closed_ = shown_;
  if (!queue_.empty()) ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &ShowQueuedLater);
}

void MessageWindow::OnBackgroundMouseMove() { Image2.CopyPictureFrom(Image1); }

void MessageWindow::OnImage2MouseMove() { Image2.CopyPictureFrom(Image3); }

// The next notice, if one waits, comes at once: no moment without a window of ours between them.
void MessageWindow::OnImage2Click() {
  Close();
  ShowQueued();
}

}  // namespace corvane
