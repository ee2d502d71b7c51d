#include "probes/probe_window_win.h"

#include "resources/resource_ids.h"
#include "connection/session_context.h"
#include "probes/dns.h"
#include "probes/ping.h"
#include "resources/artwork.h"
#include "resources/artwork_win.h"
#include "resources/palette.h"
#include "system/config.h"
#include "ui/control_ids.h"

namespace corvane {
void OpenProbeWindow() { ProbeWindow::Instance().Open(); }

ProbeWindow& ProbeWindow::Instance() {
  static ProbeWindow window;
  return window;
}

ProbeWindow::ProbeWindow()
    : lookup([](const std::string& host) { return HostToAddress(host); }),
      probe([](const std::string& address) { return PingRoundTrip(address); }) {}

void ProbeWindow::Open() {
  if (IsOpen()) {
    ShowModal();
    return;
  }
  data_ = ProbeWindowData{};
  ui::WindowSpec spec;
  spec.caption = form4::kCaption;
  spec.width = ui::TwipsToPixels(form4::kWindow.width);
  spec.height = ui::TwipsToPixels(form4::kWindow.height);
  spec.owner = ::GetActiveWindow();
  spec.icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CORVANE));
  spec.back_colour = art::ToColorRef(art::kPaper);
  on_load = [this] { OnLoad(); };
  on_mouse_move = [this](POINT) { OnBackgroundMouseMove(); };
  if (!Create(spec)) return;
  ShowModal();
}

void ProbeWindow::CreateControls() {
  namespace ids = ui::ids;
  background_ = art::RenderArtwork(art::ProbeBackground());
  SetBackground(background_.get());

  // All labels in the window's default font and colours; a result label made after its caption
  // lies above it where their boxes overlap.
  ui::LabelStyle style;
  style.colour = art::ToColorRef(art::kInk);
  const auto label = [&](ui::Label& l, int id, const ui::TwipsRect& place, const char* text) {
    (void)l.Create(*this, id, ui::ToPixels(place), text, style);
  };
  label(Label9, ids::kForm4Label9, form4::kLabel9, form4::kSite1Caption);
  label(Label19, ids::kForm4Label19, form4::kLabel19, "");
  label(Label1, ids::kForm4Label1, form4::kLabel1, form4::kSite2Caption);
  label(Label2, ids::kForm4Label2, form4::kLabel2, "");
  label(Label3, ids::kForm4Label3, form4::kLabel3, form4::kSite3Caption);
  label(Label4, ids::kForm4Label4, form4::kLabel4, "");
  label(Label5, ids::kForm4Label5, form4::kLabel5, form4::kSite4Caption);
  label(Label6, ids::kForm4Label6, form4::kLabel6, "");

  const ui::PixelRect start = ui::ToPixels(form4::kImage1);
  const ui::PixelRect close = ui::ToPixels(form4::kImage2);
  const auto button = [](const char* caption_text, art::ButtonState state) {
    return art::RenderArtwork(art::ButtonPicture(caption_text, state));
  };
  (void)Image3.Create(*this, ids::kForm4Image3, start, false);
  (void)Image4.Create(*this, ids::kForm4Image4, start, false);
  (void)Image5.Create(*this, ids::kForm4Image5, close, false);
  (void)Image6.Create(*this, ids::kForm4Image6, close, false);
  Image3.Hold(button(art::kCaptionStartProbe, art::ButtonState::kHover));
  Image4.Hold(button(art::kCaptionStartProbe, art::ButtonState::kNormal));
  Image5.Hold(button(art::kCaptionClose, art::ButtonState::kHover));
  Image6.Hold(button(art::kCaptionClose, art::ButtonState::kNormal));

  (void)Image1.Create(*this, ids::kForm4Image1, start, true);
  (void)Image2.Create(*this, ids::kForm4Image2, close, true);
  Image1.CopyPictureFrom(Image4);
  Image2.CopyPictureFrom(Image6);
  Image1.on_mouse_move = [this](POINT) { Image1.CopyPictureFrom(Image3); };
  Image2.on_mouse_move = [this](POINT) { Image2.CopyPictureFrom(Image5); };
  Image1.on_click = [this] { RunLatencyProbes(); };
  Image2.on_click = [this] { OnImage2Click(); };
}

// The load resolves the four sites; the result labels stay empty until the first start.
void ProbeWindow::OnLoad() { LoadProbeAddresses(data_, Config().PROBE_SITES, lookup); }

void ProbeWindow::RunLatencyProbes() {
  const auto texts = MeasureProbeSites(data_, probe);
  Label19.SetText(texts[0]);
  Label2.SetText(texts[1]);
  Label4.SetText(texts[2]);
  Label6.SetText(texts[3]);
}

void ProbeWindow::OnBackgroundMouseMove() {
  Image1.CopyPictureFrom(Image4);
  Image2.CopyPictureFrom(Image6);
}

void ProbeWindow::OnImage2Click() {
  Session().bProbeOpen = 0;
  Close();
}

}  // namespace corvane
