/*
 * Computes where the control's parts stand from its width and font size, using bankers' rounding
 * to choose the text's top.
 */
#include "controls/xpcombo_layout.h"

#include <cmath>

namespace corvane {

// Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
int RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double rest = v - f;
  int n = static_cast<int>(f);
  if (rest > 0.5 || (rest == 0.5 && (n % 2 != 0))) ++n;
  return n;
}

// Larger fonts start higher: 9 points gives 45, 10.5 gives 30, and above 12.5 the top turns
// negative.
int TextTopForFont(double points) {
  if (points > 8) return 60 - 15 * RoundHalfEven(points - 8);
  return 60;
}

// At width 3000 the text spans 75 to 2700 and the button starts at 2715.
XPComboLayout ArrangeControls(int width, double fontPoints) {
  XPComboLayout l;
  l.width = width < kMinComboWidth ? kMinComboWidth : width;
  l.height = kComboHeight;
  l.border = {0, 0, l.width, kComboHeight};
  l.button = {l.width - 285, 30, 255, 255};
  l.backMain = {0, 0, l.width, 465};
  l.combo = {0, 30, l.width, 0};
  l.text = {75, TextTopForFont(fontPoints), l.width - 375, 195};
  return l;
}

}  // namespace corvane
