#include "ui/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace corvane::ui {
namespace {

constexpr Rgb kWhite = MakeRgb(255, 255, 255);
constexpr Rgb kBlue = MakeRgb(0, 51, 255);

TEST(Canvas, FillsInsideAndLeavesOutside) {
  Canvas c(20, 10, kWhite);
  c.FillRect(2, 2, 10, 5, Solid(kBlue));
  EXPECT_EQ(c.At(2, 2), kBlue);
  EXPECT_EQ(c.At(11, 6), kBlue);
  EXPECT_EQ(c.At(12, 6), kWhite);
  EXPECT_EQ(c.At(1, 2), kWhite);
  EXPECT_EQ(c.At(5, 7), kWhite);
}

TEST(Canvas, RoundsCornersWithSmoothEdges) {
  Canvas c(20, 20, kWhite);
  c.FillRoundRect(0, 0, 20, 20, 6, Solid(kBlue));
  EXPECT_EQ(c.At(0, 0), kWhite);    // the corner is cut away
  EXPECT_EQ(c.At(10, 10), kBlue);   // the middle is full
  EXPECT_EQ(c.At(10, 0), kBlue);    // a straight edge is full
  const Rgb edge = c.At(1, 2);      // on the curve: a mixed colour
  EXPECT_NE(edge, kWhite);
  EXPECT_NE(edge, kBlue);
}

TEST(Canvas, GradientRunsFromTopToBottom) {
  Canvas c(4, 21, kWhite);
  c.FillRect(0, 0, 4, 21, Gradient(MakeRgb(0, 0, 0), MakeRgb(200, 100, 0), 0, 21));
  EXPECT_LT(RedOf(c.At(1, 0)), 10);
  EXPECT_GT(RedOf(c.At(1, 20)), 190);
  for (int y = 1; y < 21; ++y) EXPECT_GE(RedOf(c.At(1, y)), RedOf(c.At(1, y - 1)));
}

TEST(Canvas, StrokeDrawsOnlyTheOutline) {
  Canvas c(30, 12, kWhite);
  c.StrokeRoundRect(0, 0, 30, 12, 0, 1, kBlue);
  EXPECT_EQ(c.At(0, 5), kBlue);
  EXPECT_EQ(c.At(29, 5), kBlue);
  EXPECT_EQ(c.At(15, 0), kBlue);
  EXPECT_EQ(c.At(15, 11), kBlue);
  EXPECT_EQ(c.At(15, 5), kWhite);
}

TEST(Canvas, ShapesOutsideTheCanvasAreClipped) {
  Canvas c(5, 5, kWhite);
  c.FillCircle(-10, -10, 30, Solid(kBlue));
  c.DrawLine(-5, 2, 50, 2, 2, kBlue);
  EXPECT_EQ(c.At(4, 4), kBlue);
  EXPECT_EQ(c.pixels().size(), 25u);
}

// The signed distance to a rounded box as geometry defines it (the square root taken for every
// pixel): the canvas's boxes must come out the same, pixel for pixel, near the corners and
// along the straight edges alike.
double BoxDistance(double px, double py, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  const double qx = std::abs(px - (x + w / 2)) - (w / 2 - r);
  const double qy = std::abs(py - (y + h / 2)) - (h / 2 - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

TEST(Canvas, RoundedBoxesFollowTheirDistanceExactly) {
  struct Box {
    double x, y, w, h, r;
    bool stroke;
  };
  const Box boxes[] = {
      {2, 3, 30, 17, 0, false},       {1.5, 2.25, 29.3, 16.6, 0, false}, {3, 2, 28, 18, 5, false},
      {2.7, 1.2, 27.1, 15.9, 5, false}, {4, 4, 12, 12, 40, false},       {0, 0, 36, 24, 0, true},
      {1.5, 2.5, 30, 18, 5, true},    {-6, -4, 50, 14, 7, false},
  };
  for (const Box& b : boxes) {
    Canvas c(36, 24, kWhite);
    if (b.stroke) {
      c.StrokeRoundRect(b.x, b.y, b.w, b.h, b.r, 1, kBlue);
    } else {
      c.FillRoundRect(b.x, b.y, b.w, b.h, b.r, Solid(kBlue));
    }
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        double d = BoxDistance(x + 0.5, y + 0.5, b.x, b.y, b.w, b.h, b.r);
        if (b.stroke) d = std::max(d, -d - 1);
        const double alpha = std::clamp(0.5 - d, 0.0, 1.0);
        const Rgb want = alpha <= 0 ? kWhite : (alpha >= 1 ? kBlue : Mix(kWhite, kBlue, alpha));
        ASSERT_EQ(c.At(x, y), want) << "box at " << b.x << "," << b.y << " radius " << b.r << " pixel " << x << ","
                                    << y;
      }
    }
  }
}

TEST(Mix, BlendsChannelByChannel) {
  EXPECT_EQ(Mix(MakeRgb(0, 0, 0), MakeRgb(200, 100, 50), 0.5), MakeRgb(100, 50, 25));
  EXPECT_EQ(Mix(kBlue, kWhite, 0), kBlue);
  EXPECT_EQ(Mix(kBlue, kWhite, 2), kWhite);
}

}  // namespace
}  // namespace corvane::ui
