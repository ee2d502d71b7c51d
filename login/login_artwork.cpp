#include "login/login_artwork.h"

#include "login/login_layout.h"
#include "resources/palette.h"

namespace corvane::form1 {
namespace {

using art::Artwork;
using art::TextRun;
using ui::Gradient;
using ui::Mix;
using ui::Solid;

constexpr int kBandHeight = 70;

// A twips place in pixels.
ui::PixelRect Px(const ui::TwipsRect& t) { return ui::ToPixels(t); }

void Panel(ui::Canvas& c, double x, double y, double w, double h) {
  c.FillRoundRect(x, y, w, h, 5, Solid(art::kPanel));
  c.StrokeRoundRect(x, y, w, h, 5, 1, art::kPanelEdge);
}

// Title band: the mark, the product's name, the word for accelerator and the web site.
void TitleBand(Artwork& a, const std::string& webSite) {
  ui::Canvas& c = a.canvas;
  c.FillRect(0, 0, c.width(), kBandHeight, Gradient(art::kBandTop, art::kBandBottom, 0, kBandHeight));
  c.FillRect(0, kBandHeight, c.width(), 1, Solid(Mix(art::kBandBottom, art::kPaper, 0.55)));
  // The mark: an open ring with a needle, like the dial of a speedometer.
  const double cx = 29, cy = 35, r = 17;
  c.FillArc(cx, cy, r, r * 0.78, -40, 220, Mix(art::kBandText, art::kBandTop, 0.1));
  c.DrawLine(cx, cy, cx + r * 0.55, cy - r * 0.5, r * 0.16, art::kBandText);
  c.FillCircle(cx, cy, r * 0.17, Solid(art::kBandText));
  a.texts.push_back(TextRun{"Corvane", {54, 11, 110, 26}, art::kBandText, 22, true});
  a.texts.push_back(TextRun{"网络加速器", {56, 37, 100, 15}, art::kBandSubtext, 12, false});
  a.texts.push_back(TextRun{webSite, {56, 52, 150, 13}, art::kBandSubtext, 11, false});
}

// The account box behind the user name and password rows and their check boxes.
void AccountPanel(ui::Canvas& c) {
  Panel(c, 16, 81, c.width() - 32, 66);
  c.FillRect(28, 114, c.width() - 56, 1, Solid(art::kRule));
}

void Footer(ui::Canvas& c, int top) {
  c.FillRect(0, top, c.width(), c.height() - top, Solid(art::kFooter));
  c.FillRect(0, top, c.width(), 1, Solid(art::kRule));
}

void Outline(ui::Canvas& c) { c.StrokeRoundRect(0, 0, c.width(), c.height(), 0, 1, art::kFrame); }

}  // namespace

Artwork DetailedBackground(const std::string& webSite) {
  Artwork a{ui::Canvas(kPictureWidth, kDetailedPictureHeight, art::kPaper), {}};
  ui::Canvas& c = a.canvas;
  TitleBand(a, webSite);
  AccountPanel(c);
  // The mode options' strip, the same near-white as their frame.
  const ui::PixelRect f2 = Px(kFrame2);
  Panel(c, 16, f2.top - 4, c.width() - 32, f2.height + 8);
  // The line options and their lists.
  const ui::PixelRect f1 = Px(kFrame1);
  Panel(c, 16, f1.top - 6, c.width() - 32, f1.height + 10);
  const ui::PixelRect l1 = Px(kXPCombo1);
  c.FillRect(l1.left - 4, f1.top, 1, f1.height - 2, Solid(art::kRule));
  // Thin rules between the links.
  const int linkTop = Px(kLabel1).top;
  for (const ui::TwipsRect& t : {kLabel7, kLabel8, kLabel4}) {
    c.FillRect(Px(t).left - 8, linkTop + 3, 1, 11, Solid(art::kRule));
  }
  Footer(c, Px(kImage1).top - 6);
  Outline(c);
  return a;
}

Artwork CompactBackground(const std::string& webSite) {
  Artwork a{ui::Canvas(kPictureWidth, kCompactPictureHeight, art::kPaper), {}};
  ui::Canvas& c = a.canvas;
  TitleBand(a, webSite);
  AccountPanel(c);
  Footer(c, Px(kImage1).top - ui::TwipsToPixels(kButtonsShift) - 6);
  Outline(c);
  return a;
}

}  // namespace corvane::form1
