#include "login/message_window_win.h"

#include "connection/session_context.h"
#include "login/message_window.h"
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

void MessageWindow::Show(NoticeMode mode) {
  if (!IsOpen() && !Load()) return;
  if (mode == NoticeMode::kModal) {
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
  (void)Label2.Create(*this, ids::kForm3Label2, ui::ToPixels(form3::kLabel2), "", title);

  ui::LabelStyle body;
  body.align = ui::TextAlign::kCentre;
  body.wrap = true;
  body.colour = art::ToColorRef(art::kLabelBody);
  body.line_step = form3::kBodyLineStep;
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
  const form3::NoticeTexts texts = form3::TakeNoticeTexts(Session());
  Label2.SetText(texts.title);
  Label1.SetText(texts.body);
}

void MessageWindow::OnBackgroundMouseMove() { Image2.CopyPictureFrom(Image1); }

void MessageWindow::OnImage2MouseMove() { Image2.CopyPictureFrom(Image3); }

void MessageWindow::OnImage2Click() { Close(); }

}  // namespace corvane
