#include "ui/geometry.h"

#include <gtest/gtest.h>

namespace corvane::ui {
namespace {

TEST(TwipsToPixels, RoundsToTheNearestPixel) {
  struct Case {
    int twips;
    int pixels;
  };
  const Case cases[] = {
      {0, 0},       {15, 1},       {1095, 73},   {315, 21},  {5250, 350}, {2145, 143},
      {5745, 383},  {4320, 288},   {2120, 141},  {800, 53},  {3340, 223}, {3860, 257},
      {7, 0},       {8, 1},        {22, 1},      {23, 2},    {-7, 0},     {-8, -1},
      {15280, 1019}, {-2380, -159},
  };
  for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

TEST(TwipsToPixels, ConvertsAPlaceFieldByField) {
  EXPECT_EQ(ToPixels(TwipsRect{2120, 1560, 1095, 315}), (PixelRect{141, 104, 73, 21}));
  EXPECT_EQ(ToPixels(TwipsRect{360, 800, 4530, 615}), (PixelRect{24, 53, 302, 41}));
}

TEST(CentreIn, CentresAndKeepsALargeWindowInside) {
  EXPECT_EQ(CentreIn(PixelRect{0, 0, 1024, 738}, 350, 143), (Point{337, 297}));
  EXPECT_EQ(CentreIn(PixelRect{100, 40, 800, 600}, 383, 288), (Point{308, 196}));
  // Larger than the work area: the top-left corner stays on it.
  EXPECT_EQ(CentreIn(PixelRect{0, 30, 300, 200}, 383, 288), (Point{0, 30}));
}

}  // namespace
}  // namespace corvane::ui
