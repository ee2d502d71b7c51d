#include "ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace corvane::ui {
namespace {

constexpr double kPi = 3.14159265358979323846;

double RoundRectDistance(double px, double py, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  const double cx = x + w / 2;
  const double cy = y + h / 2;
  const double qx = std::abs(px - cx) - (w / 2 - r);
  const double qy = std::abs(py - cy) - (h / 2 - r);
  // Off the corners one of the two is 0, and hypot(x, 0) is |x| exactly: the square root is
  // needed near the corners only (most pixels of a large box are not there).
  const double ox = std::max(qx, 0.0);
  const double oy = std::max(qy, 0.0);
  const double outside = ox == 0.0 ? oy : (oy == 0.0 ? ox : std::hypot(ox, oy));
  const double inside = std::min(std::max(qx, qy), 0.0);
  return outside + inside - r;
}

double Coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return MakeRgb(channel(RedOf(a), RedOf(b)), channel(GreenOf(a), GreenOf(b)),
                 channel(BlueOf(a), BlueOf(b)));
}

Rgb Fill::At(double y) const {
  if (top == bottom || y1 <= y0) return top;
  return Mix(top, bottom, (y - y0) / (y1 - y0));
}

Canvas::Canvas(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Canvas::Blend(int x, int y, Rgb c, double alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
  Rgb& p = pixels_[static_cast<size_t>(y) * width_ + x];
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

template <typename Distance>
void Canvas::Shade(double x0, double y0, double x1, double y1, const Fill& fill,
                   Distance distance) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int ix1 = std::min(width_, static_cast<int>(std::ceil(x1)) + 1);
  const int iy1 = std::min(height_, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = iy0; y < iy1; ++y) {
    const double cy = y + 0.5;
    const Rgb c = fill.At(cy);
    for (int x = ix0; x < ix1; ++x) Blend(x, y, c, Coverage(distance(x + 0.5, cy)));
  }
}

void Canvas::FillRect(double x, double y, double w, double h, const Fill& fill) {
  FillRoundRect(x, y, w, h, 0, fill);
}

void Canvas::FillRoundRect(double x, double y, double w, double h, double radius,
                           const Fill& fill) {
  Shade(x, y, x + w, y + h, fill, [=](double px, double py) {
    return RoundRectDistance(px, py, x, y, w, h, radius);
  });
}

void Canvas::StrokeRoundRect(double x, double y, double w, double h, double radius,
                             double thickness, Rgb colour) {
  Shade(x, y, x + w, y + h, Solid(colour), [=](double px, double py) {
    const double d = RoundRectDistance(px, py, x, y, w, h, radius);
    return std::max(d, -d - thickness);
  });
}

void Canvas::FillCircle(double cx, double cy, double r, const Fill& fill) {
  Shade(cx - r, cy - r, cx + r, cy + r, fill,
        [=](double px, double py) { return std::hypot(px - cx, py - cy) - r; });
}

void Canvas::FillArc(double cx, double cy, double r_outer, double r_inner, double a0, double a1,
                     Rgb c) {
  const double lo = a0 * kPi / 180;
  const double hi = a1 * kPi / 180;
  Shade(cx - r_outer, cy - r_outer, cx + r_outer, cy + r_outer, Solid(c),
        [=](double px, double py) {
          const double dx = px - cx;
          const double dy = cy - py;  // up is positive
          const double r = std::hypot(dx, dy);
          double a = std::atan2(dy, dx);
          if (a < lo) a += 2 * kPi;
          const double radial = std::max(r - r_outer, r_inner - r);
          return a <= hi ? radial : 1.0;  // square ends
        });
}

void Canvas::DrawLine(double x0, double y0, double x1, double y1, double thickness, Rgb colour) {
  const double half = thickness / 2;
  Shade(std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half,
        std::max(y0, y1) + half, Solid(colour), [=](double px, double py) {
          const double vx = x1 - x0;
          const double vy = y1 - y0;
          const double len2 = vx * vx + vy * vy;
          double t = len2 > 0 ? ((px - x0) * vx + (py - y0) * vy) / len2 : 0;
          t = std::clamp(t, 0.0, 1.0);
          return std::hypot(px - (x0 + t * vx), py - (y0 + t * vy)) - half;
        });
}

}  // namespace corvane::ui
