#include "resources/artwork.h"

#include "resources/palette.h"

namespace corvane::art {
namespace {

using ui::Gradient;
using ui::Mix;
using ui::Solid;

void Frame(ui::Canvas& c) { c.StrokeRoundRect(0, 0, c.width(), c.height(), 0, 1, kFrame); }

void Band(ui::Canvas& c, int height) {
  c.FillRect(0, 0, c.width(), height, Gradient(kBandTop, kBandBottom, 0, height));
  // A lighter line under the band gives it an edge against the paper.
  c.FillRect(0, height, c.width(), 1, Solid(Mix(kBandBottom, kPaper, 0.55)));
}

void Footer(ui::Canvas& c, int top) {
  c.FillRect(0, top, c.width(), c.height() - top, Solid(kFooter));
  c.FillRect(0, top, c.width(), 1, Solid(kRule));
}

// The product's mark: an open ring with a needle, like the dial of a speedometer.
void Dial(ui::Canvas& c, double cx, double cy, double r) {
  const ui::Rgb ring = Mix(kBandText, kBandTop, 0.1);
  c.FillArc(cx, cy, r, r * 0.78, -40, 220, ring);
  c.DrawLine(cx, cy, cx + r * 0.55, cy - r * 0.5, r * 0.16, kBandText);
  c.FillCircle(cx, cy, r * 0.17, Solid(kBandText));
}

}  // namespace

Artwork ButtonPicture(const std::string& caption, ButtonState state) {
  const bool hover = state == ButtonState::kHover;
  Artwork a{ui::Canvas(kButtonWidth, kButtonHeight, kFooter), {}};
  ui::Canvas& c = a.canvas;
  const ui::Rgb top = hover ? kButtonHoverTop : kButtonTop;
  const ui::Rgb bottom = hover ? kButtonHoverBottom : kButtonBottom;
  const ui::Rgb edge = hover ? kButtonHoverEdge : kButtonEdge;
  c.FillRoundRect(0, 0, kButtonWidth, kButtonHeight, 4, Gradient(top, bottom, 0, kButtonHeight));
  c.FillRect(3, 1, kButtonWidth - 6, 1, Solid(Mix(top, kBandText, 0.45)));  // top light
  c.StrokeRoundRect(0, 0, kButtonWidth, kButtonHeight, 4, 1, edge);
  a.texts.push_back(TextRun{caption, {0, 0, kButtonWidth, kButtonHeight - 1}, kButtonText, 12,
                            false, Align::kCentre});
  return a;
}

Artwork NoticeBackground() {
  Artwork a{ui::Canvas(kNoticeWidth, kNoticeHeight, kPaper), {}};
  ui::Canvas& c = a.canvas;
  Band(c, 44);
  Dial(c, 15, 27, 7);
  Footer(c, 97);
  Frame(c);
  return a;
}

Artwork ProbeBackground() {
  Artwork a{ui::Canvas(kProbeWidth, kProbeHeight, kPaper), {}};
  ui::Canvas& c = a.canvas;
  Band(c, 60);
  Dial(c, 32, 31, 17);
  a.texts.push_back(TextRun{"Corvo测速软件", {60, 9, 300, 26}, kBandText, 20, true});
  a.texts.push_back(
      TextRun{"线路自检 · 网络延迟测试", {61, 35, 300, 16}, kBandSubtext, 12, false});

  // The advice for the user.
  c.FillRoundRect(12, 70, kProbeWidth - 24, 118, 4, Solid(kPanel));
  c.StrokeRoundRect(12, 70, kProbeWidth - 24, 118, 4, 1, kPanelEdge);
  a.texts.push_back(TextRun{
      "请点击下方的“开始测速”按钮，检测您当前网络的状况。测得的数值越小，说明网络越好："
      "低于30ms为优秀；超过100ms则说明网络存在问题，例如正在运行P2P下载工具。"
      "若显示超时，说明线路不稳定，或运营商屏蔽了此类测试，请逐个连接服务器进行比较。",
      {22, 79, kProbeWidth - 44, 104}, kInk, 12, false, Align::kLeft, true, 18});

  // The box of the four results; the labels lie on it.
  c.FillRoundRect(12, 194, kProbeWidth - 24, 52, 4, Solid(kPanel));
  c.StrokeRoundRect(12, 194, kProbeWidth - 24, 52, 4, 1, kPanelEdge);
  c.FillRect(20, 220, kProbeWidth - 40, 1, Solid(kRule));
  c.FillRect(kProbeWidth / 2 - 10, 199, 1, 42, Solid(kRule));

  Footer(c, 251);
  Frame(c);
  return a;
}

}  // namespace corvane::art
