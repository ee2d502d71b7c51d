#include "ui/canvas.h"

#include <gtest/gtest.h>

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

TEST(Mix, BlendsChannelByChannel) {
  EXPECT_EQ(Mix(MakeRgb(0, 0, 0), MakeRgb(200, 100, 50), 0.5), MakeRgb(100, 50, 25));
  EXPECT_EQ(Mix(kBlue, kWhite, 0), kBlue);
  EXPECT_EQ(Mix(kBlue, kWhite, 2), kWhite);
}

}  // namespace
}  // namespace corvane::ui
