#include "resources/session_artwork.h"

#include <algorithm>
#include <cmath>

#include "resources/palette.h"

namespace corvane::art {
namespace {

using ui::Gradient;
using ui::Mix;
using ui::Solid;

constexpr int kBandHeight = 70;
constexpr ui::Rgb kBarSend = MakeRgb(46, 160, 96);
constexpr ui::Rgb kBarRecv = MakeRgb(40, 126, 226);
constexpr ui::Rgb kIdle = MakeRgb(128, 140, 156);

void Panel(ui::Canvas& c, int top, int height) {
  c.FillRoundRect(12, top, c.width() - 24, height, 4, Solid(kPanel));
  c.StrokeRoundRect(12, top, c.width() - 24, height, 4, 1, kPanelEdge);
}

// A thin line under a row of the panel.
void RowRule(ui::Canvas& c, int y) { c.FillRect(22, y, c.width() - 44, 1, Solid(kRule)); }

// The product's mark, as on the other windows: an open ring with a needle.
void Dial(ui::Canvas& c, double cx, double cy, double r) {
  const ui::Rgb ring = Mix(kBandText, kBandTop, 0.1);
  c.FillArc(cx, cy, r, r * 0.78, -40, 220, ring);
  c.DrawLine(cx, cy, cx + r * 0.55, cy - r * 0.5, r * 0.16, kBandText);
  c.FillCircle(cx, cy, r * 0.17, Solid(kBandText));
}

// Where a rate bar runs: a sunken groove one pixel larger than the bar.
void Groove(ui::Canvas& c, int left, int top) {
  c.FillRoundRect(left - 1, top - 1, kRateBarWidth + 2, kRateBarHeight + 2, 2,
                  Solid(MakeRgb(232, 239, 247)));
  c.StrokeRoundRect(left - 1, top - 1, kRateBarWidth + 2, kRateBarHeight + 2, 2, 1, kPanelEdge);
}

void Footer(ui::Canvas& c, int top) {
  c.FillRect(0, top, c.width(), c.height() - top, Solid(kFooter));
  c.FillRect(0, top, c.width(), 1, Solid(kRule));
}

}  // namespace

Artwork SessionBackground(bool detailed) {
  const int height = detailed ? kSessionDetailedHeight : kSessionCompactHeight;
  Artwork a{ui::Canvas(kSessionWidth, height, kPaper), {}};
  ui::Canvas& c = a.canvas;
  c.FillRect(0, 0, c.width(), kBandHeight, Gradient(kBandTop, kBandBottom, 0, kBandHeight));
  c.FillRect(0, kBandHeight, c.width(), 1, Solid(Mix(kBandBottom, kPaper, 0.55)));
  Dial(c, 30, 31, 15);
  a.texts.push_back(TextRun{"Corvane", {54, 10, 150, 24}, kBandText, 20, true});
  a.texts.push_back(TextRun{"线路加速 · 会话状态", {55, 36, 150, 16}, kBandSubtext, 12, false});
  // The toggle's label lies on a darker pill at the band's right.
  c.FillRoundRect(203, 46, 80, 21, 10, Solid(Mix(kBandBottom, MakeRgb(0, 0, 0), 0.18)));

  // The session's four rows: account, account kind, state, on-line time.
  Panel(c, 75, 100);
  for (int y : {99, 123, 147}) RowRule(c, y);

  if (detailed) {
    // Traffic: bytes sent and received, the two rate bars; then the links.
    Panel(c, 198, 106);
    for (int y : {225, 251, 277}) RowRule(c, y);
    Groove(c, 86, 259);
    Groove(c, 86, 285);
    c.FillRect(105, 314, 1, 13, Solid(kRule));
    c.FillRect(182, 314, 1, 13, Solid(kRule));
    Footer(c, 340);
  } else {
    Footer(c, 182);
  }
  c.StrokeRoundRect(0, 0, c.width(), c.height(), 0, 1, kFrame);
  return a;
}

Artwork RateBar(bool receive) {
  const ui::Rgb base = receive ? kBarRecv : kBarSend;
  Artwork a{ui::Canvas(kRateBarWidth, kRateBarHeight, kPanel), {}};
  ui::Canvas& c = a.canvas;
  c.FillRect(0, 0, kRateBarWidth, kRateBarHeight,
             Gradient(Mix(base, kBandText, 0.35), base, 0, kRateBarHeight));
  c.FillRect(0, kRateBarHeight - 1, kRateBarWidth, 1, Solid(Mix(base, MakeRgb(0, 0, 0), 0.2)));
  return a;
}

IconArtwork TrayIcon(int level) {
  level = std::clamp(level, 0, kTrayIconLevels - 1);
  const double k = level / double(kTrayIconLevels - 1);
  IconArtwork icon{ui::Canvas(kTrayIconSize, kTrayIconSize, kBandBottom),
                   ui::Canvas(kTrayIconSize, kTrayIconSize, 0)};
  ui::Canvas& c = icon.colour;
  const double centre = kTrayIconSize / 2.0;
  // The badge: a blue disc while connected, grey when nothing flows.
  const ui::Rgb top = level == 0 ? Mix(kIdle, kBandText, 0.25) : kBandTop;
  const ui::Rgb bottom = level == 0 ? kIdle : kBandBottom;
  c.FillCircle(centre, centre, 7.6, Gradient(top, bottom, 0, kTrayIconSize));
  icon.coverage.FillCircle(centre, centre, 7.6, Solid(MakeRgb(255, 255, 255)));

  // The scale: a ring from the lower left (225 degrees) clockwise to the lower right (-45),
  // lit in proportion to the level, from green through yellow to orange.
  const ui::Rgb dim = Mix(bottom, MakeRgb(0, 0, 0), 0.3);
  c.FillArc(centre, centre, 6.2, 4.4, -45, 225, dim);
  if (level > 0) {
    const ui::Rgb lit = k < 0.5 ? Mix(MakeRgb(90, 220, 120), MakeRgb(255, 220, 60), k * 2)
                                : Mix(MakeRgb(255, 220, 60), MakeRgb(255, 120, 40), k * 2 - 1);
    c.FillArc(centre, centre, 6.2, 4.4, 225 - 270 * k, 225, lit);
  }
  // The needle points at the level.
  const double angle = (225 - 270 * k) * 3.14159265358979 / 180.0;
  const double nx = centre + 4.6 * std::cos(angle);
  const double ny = centre - 4.6 * std::sin(angle);
  c.DrawLine(centre, centre, nx, ny, 1.4, kBandText);
  c.FillCircle(centre, centre, 1.5, Solid(kBandText));
  return icon;
}

}  // namespace corvane::art
