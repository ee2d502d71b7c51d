// Places and sizes of windows and controls.
//
// The login, message and probe windows give their places in twips, the session window in pixels.
// The client requires 96 DPI, where 15 twips make one pixel.
#pragma once

namespace corvane::ui {

inline constexpr int kTwipsPerPixel = 15;

// A place in pixels: left, top, width, height (the order the window tables use).
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A place in twips, in the same order.
struct TwipsRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Twips to whole pixels, rounded to the nearest pixel (halves away from zero), so that 1095 x 315
// twips are the 73 x 21 pixels of a picture button.
[[nodiscard]] int TwipsToPixels(int twips);
[[nodiscard]] constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }
[[nodiscard]] PixelRect ToPixels(const TwipsRect& twips);

// Top-left corner that centres a window of the given size in a work area. A window larger than
// the area keeps its top-left corner inside the area.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
[[nodiscard]] Point CentreIn(const PixelRect& area, int width, int height);

}  // namespace corvane::ui
