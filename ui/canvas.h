// A small raster for drawing the client's pictures: solid and gradient shapes with smooth edges,
// in 24-bit colour. Text is drawn afterwards by the Windows side (artwork_win.cpp), which knows the
// fonts; everything else about a picture is computed here, so it can be checked without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane::ui {

// 0x00RRGGBB.
using Rgb = uint32_t;
[[nodiscard]] constexpr Rgb MakeRgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
         static_cast<Rgb>(b & 0xFF);
}
[[nodiscard]] constexpr int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
[[nodiscard]] constexpr int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
[[nodiscard]] constexpr int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

// `a` mixed with `b`; t = 0 gives a, t = 1 gives b.
[[nodiscard]] Rgb Mix(Rgb a, Rgb b, double t);

// A colour that runs from `top` at y0 to `bottom` at y1 (a solid colour when both are equal).
struct Fill {
  Rgb top = 0;
  Rgb bottom = 0;
  double y0 = 0;
  double y1 = 0;
  [[nodiscard]] Rgb At(double y) const;
};
[[nodiscard]] inline Fill Solid(Rgb c) { return Fill{c, c, 0, 1}; }
[[nodiscard]] inline Fill Gradient(Rgb top, Rgb bottom, double y0, double y1) {
  return Fill{top, bottom, y0, y1};
}

class Canvas {
 public:
  Canvas(int width, int height, Rgb background);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] Rgb At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Rows top to bottom, each left to right.
  [[nodiscard]] const std::vector<Rgb>& pixels() const { return pixels_; }

  // Shapes in pixel coordinates (a pixel's centre is at +0.5); edges are smoothed.
  void FillRect(double x, double y, double w, double h, const Fill& fill);
  void FillRoundRect(double x, double y, double w, double h, double radius, const Fill& fill);
  // A one-pixel outline just inside the rounded rectangle.
  void StrokeRoundRect(double x, double y, double w, double h, double radius, double thickness,
                       Rgb colour);
  void FillCircle(double cx, double cy, double r, const Fill& fill);
  // A ring between two radii, from angle a0 to a1 (degrees, 0 = right, counter-clockwise).
  void FillArc(double cx, double cy, double r_outer, double r_inner, double a0, double a1, Rgb c);
  // A line of the given thickness with round ends.
  void DrawLine(double x0, double y0, double x1, double y1, double thickness, Rgb colour);

 private:
  // Paints every pixel of the box [x0,x1) x [y0,y1) with the coverage that `coverage` gives for
  // its centre (signed distance to the shape's edge, negative inside).
  template <typename Distance>
  void Shade(double x0, double y0, double x1, double y1, const Fill& fill, Distance distance);
  void Blend(int x, int y, Rgb c, double alpha);

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace corvane::ui
