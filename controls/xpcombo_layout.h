// Where the list control's children stand (`ArrangeControls`), in twips, and the twip/pixel sums.
#pragma once

#include "ui/geometry.h"

namespace corvane {

using ui::kTwipsPerPixel;
using ui::PixelsToTwips;
using ui::TwipsToPixels;
inline constexpr int kMinComboWidth = 400;
inline constexpr int kComboHeight = 315;

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const TwipRect&) const = default;
};

struct XPComboLayout {
  int width = 0;        // the control's own width after the minimum
  int height = 0;       // always kComboHeight
  TwipRect backMain;    // the body, 465 high; only the top 315 are seen
  TwipRect button;      // JImgCbo, 17 x 17 pixels
  TwipRect text;        // JTexto
  TwipRect border;      // ShapeBorder
  TwipRect combo;       // JCombo; its height is its own, so only left, top and width count
  bool operator==(const XPComboLayout&) const = default;
};

// Rounds to the nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4).
[[nodiscard]] int RoundHalfEven(double v);

// The text area's top for a font of `points`: 60, raised by 15 a point above 8.
[[nodiscard]] int TextTopForFont(double points);

// The layout for a control `width` twips wide whose text area uses a font of `fontPoints`; the height the
// container asked for does not matter.
[[nodiscard]] XPComboLayout ArrangeControls(int width, double fontPoints);


}  // namespace corvane
