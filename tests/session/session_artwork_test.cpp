#include "resources/session_artwork.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane::art {
namespace {

TEST(SessionArtwork, ExactSizes) {
  EXPECT_EQ(SessionBackground(false).canvas.width(), 288);
  EXPECT_EQ(SessionBackground(false).canvas.height(), 225);
  EXPECT_EQ(SessionBackground(true).canvas.width(), 288);
  EXPECT_EQ(SessionBackground(true).canvas.height(), 383);
  EXPECT_EQ(RateBar(false).canvas.width(), 176);
  EXPECT_EQ(RateBar(true).canvas.height(), 7);
}

TEST(SessionArtwork, FifteenDistinctTrayIcons) {
  std::set<std::vector<ui::Rgb>> seen;
  for (int level = 0; level < kTrayIconLevels; ++level) {
    const IconArtwork icon = TrayIcon(level);
    EXPECT_EQ(icon.colour.width(), 16);
    EXPECT_EQ(icon.colour.height(), 16);
    EXPECT_EQ(icon.coverage.width(), 16);
    EXPECT_TRUE(seen.insert(icon.colour.pixels()).second) << "level " << level << " repeats";
    // Transparent corners, an opaque middle.
    EXPECT_EQ(icon.coverage.At(0, 0), 0u);
    EXPECT_EQ(icon.coverage.At(8, 8), ui::MakeRgb(255, 255, 255));
  }
}

TEST(SessionArtwork, BackgroundsDifferBelowTheCompactView) {
  const Artwork compact = SessionBackground(false);
  const Artwork detailed = SessionBackground(true);
  // The same band and account panel at the top.
  for (int y = 0; y < 170; y += 7)
    for (int x = 1; x < 287; x += 5) ASSERT_EQ(compact.canvas.At(x, y), detailed.canvas.At(x, y));
  // The compact view's footer is where the detailed one shows its traffic panel.
  EXPECT_NE(compact.canvas.At(144, 215), detailed.canvas.At(144, 215));
}

}  // namespace
}  // namespace corvane::art
