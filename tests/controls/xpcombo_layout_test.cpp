/*
 * Holds the list control's geometry to fixed numbers in twips. Rounding and the font rule are
 * checked as plain functions, then ArrangeControls, which derives the child rectangles from a
 * width and a font size. One case goes through XPComboModel and reads the layout its view
 * received; the last checks the conversion to pixels.
 */
#include "controls/xpcombo_layout.h"

#include <gtest/gtest.h>

#include "controls/xpcombo_model.h"
#include "fake_view.h"

namespace corvane {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double v;
    int n;
  } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {1.49, 1}, {1.51, 2}, {4.0, 4}, {-0.5, 0}, {-1.5, -2}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.n) << c.v;
}

// The tops fit 180 - 15 * points, with the points first rounded half to even and the result capped
// at 60: 9.5 and 10.5 both become 10 and give 30, while 6 gives 60 and not 90.
TEST(TextTop, FollowsTheFontSize) {
  const struct {
    double points;
    int top;
  } cases[] = {{6, 60}, {8, 60}, {8.5, 60}, {9, 45}, {9.5, 30}, {10, 30}, {10.5, 30}, {11.5, 0}, {12, 0}, {14, -30}};
  for (const auto& c : cases) EXPECT_EQ(TextTopForFont(c.points), c.top) << c.points;
}

TEST(ArrangeControls, PlacesEveryChildFromTheWidth) {
  const XPComboLayout l = ArrangeControls(2295, 9);
  EXPECT_EQ(l.width, 2295);
  EXPECT_EQ(l.height, 315);
  EXPECT_EQ(l.border, (TwipRect{0, 0, 2295, 315}));
  EXPECT_EQ(l.button, (TwipRect{2010, 30, 255, 255}));
  EXPECT_EQ(l.backMain, (TwipRect{0, 0, 2295, 465}));
  EXPECT_EQ(l.text, (TwipRect{75, 45, 1920, 195}));
  EXPECT_EQ(l.combo.left, 0);
  EXPECT_EQ(l.combo.top, 30);
  EXPECT_EQ(l.combo.width, 2295);
}

// The width is raised before the children are placed from it: the text gets 400 - 375 = 25, the
// button starts at 400 - 285 = 115.
TEST(ArrangeControls, NarrowControlBecomes400Wide) {
  const XPComboLayout l = ArrangeControls(300, 8);
  EXPECT_EQ(l.width, 400);
  EXPECT_EQ(l.text.width, 25);
  EXPECT_EQ(l.button.left, 115);
  EXPECT_EQ(l.border.width, 400);
}

TEST(ArrangeControls, ControlIgnoresTheHeightItIsGivenAndFollowsItsFont) {
  testing::MirrorView view;
  XPComboModel c(&view);
  c.Resize(2295, 2000);
  EXPECT_EQ(view.layout.height, 315);
  ControlFont big = c.Font();
  big.Size = 12;
  c.Font(big);  // setting the font runs the layout again
  EXPECT_EQ(view.layout.text.top, 0);
  EXPECT_EQ(view.layout.width, 2295);
}

// A pixel is 15 twips and the nearest one is taken: 4420 / 15 = 294.67 gives 295.
TEST(TwipsAndPixels, LoginListGeometry) {
  EXPECT_EQ(TwipsToPixels(2295), 153);
  EXPECT_EQ(TwipsToPixels(2010), 134);
  EXPECT_EQ(TwipsToPixels(315), 21);
  EXPECT_EQ(TwipsToPixels(3320), 221);
  EXPECT_EQ(TwipsToPixels(4420), 295);
  EXPECT_EQ(TwipsToPixels(-30), -2);
  EXPECT_EQ(PixelsToTwips(17), 255);
}

}  // namespace
}  // namespace corvane
