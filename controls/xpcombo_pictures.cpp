#include "controls/xpcombo_pictures.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

struct Rgb {
  double r, g, b;
};

struct Scheme {
  Rgb edge;      // the one-pixel frame
  Rgb top;       // face colour at the top ...
  Rgb bottom;    // ... and at the bottom
  Rgb glint;     // the inner line just inside the frame, above and at the sides
  Rgb chevron;
};

constexpr Rgb Hex(uint32_t rrggbb) {
  return {static_cast<double>((rrggbb >> 16) & 0xFF), static_cast<double>((rrggbb >> 8) & 0xFF),
          static_cast<double>(rrggbb & 0xFF)};
}

Scheme SchemeOf(ButtonPicture which) {
  switch (which) {
    case ButtonPicture::Hover:
      return {Hex(0x6E8EE0), Hex(0xFDFEFF), Hex(0xD9E6FE), Hex(0xFFFFFF), Hex(0x4D6185)};
    case ButtonPicture::Pressed:
      return {Hex(0x5B7BD0), Hex(0x8BA8EE), Hex(0xAFC4F6), Hex(0x7795E6), Hex(0x4D6185)};
    case ButtonPicture::Disabled:
      return {Hex(0xE2E0D6), Hex(0xF9F9F6), Hex(0xF2F1EB), Hex(0xFFFFFF), Hex(0xC9C4B1)};
    case ButtonPicture::Normal:
    default:
      return {Hex(0xA9BFF2), Hex(0xDCE6FD), Hex(0xB9CDF8), Hex(0xEEF3FF), Hex(0x4D6185)};
  }
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double vx = bx - ax, vy = by - ay;
  const double t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
  const double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
  return std::sqrt(dx * dx + dy * dy);
}

// Share of the pixel (x, y) that the chevron covers, by 4 x 4 samples.
double ChevronCover(int x, int y) {
  // A "v" from (5, 7) down to (8.5, 10.5) and up to (12, 7), about two pixels thick.
  constexpr double kHalf = 0.95;
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
      const double d = std::min(SegmentDistance(px, py, 5.0, 7.0, 8.5, 10.5),
                                SegmentDistance(px, py, 8.5, 10.5, 12.0, 7.0));
      if (d <= kHalf) ++hits;
    }
  }
  return hits / 16.0;
}

}  // namespace

uint32_t ButtonPixels::At(int x, int y) const {
  const size_t i = (static_cast<size_t>(y) * kButtonPixels + static_cast<size_t>(x)) * 3;
  return static_cast<uint32_t>(rgb[i]) | (static_cast<uint32_t>(rgb[i + 1]) << 8) |
         (static_cast<uint32_t>(rgb[i + 2]) << 16);
}

ButtonPixels DrawButtonPicture(ButtonPicture which) {
  const Scheme s = SchemeOf(which);
  const Rgb white = Hex(0xFFFFFF);
  constexpr int n = kButtonPixels;
  ButtonPixels out;
  out.rgb.resize(static_cast<size_t>(n) * n * 3);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const bool edgeX = x == 0 || x == n - 1, edgeY = y == 0 || y == n - 1;
      Rgb c = Mix(s.top, s.bottom, static_cast<double>(y - 1) / (n - 3));
      if (edgeX && edgeY) {
        c = Mix(s.edge, white, 0.65);  // rounded corner: mostly the white body behind it
      } else if (edgeX || edgeY) {
        c = s.edge;
        if ((x == 1 || x == n - 2) || (y == 1 || y == n - 2)) c = Mix(s.edge, white, 0.25);
      } else if (x == 1 || x == n - 2 || y == 1) {
        c = Mix(c, s.glint, 0.7);
      }
      if (!edgeX && !edgeY) c = Mix(c, s.chevron, ChevronCover(x, y));
      const size_t i = (static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 3;
      out.rgb[i] = static_cast<uint8_t>(std::lround(c.r));
      out.rgb[i + 1] = static_cast<uint8_t>(std::lround(c.g));
      out.rgb[i + 2] = static_cast<uint8_t>(std::lround(c.b));
    }
  }
  return out;
}

}  // namespace corvane
