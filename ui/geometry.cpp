#include "ui/geometry.h"

#include <algorithm>

namespace corvane::ui {

int TwipsToPixels(int twips) {
  const int half = kTwipsPerPixel / 2;
  if (twips >= 0) return (twips + half) / kTwipsPerPixel;
  return -((-twips + half) / kTwipsPerPixel);
}

PixelRect ToPixels(const TwipsRect& twips) {
  return PixelRect{TwipsToPixels(twips.left), TwipsToPixels(twips.top), TwipsToPixels(twips.width),
                   TwipsToPixels(twips.height)};
}

Point CentreIn(const PixelRect& area, int width, int height) {
  const int x = area.left + (area.width - width) / 2;
  const int y = area.top + (area.height - height) / 2;
  return Point{std::max(x, area.left), std::max(y, area.top)};
}

}  // namespace corvane::ui
