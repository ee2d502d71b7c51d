#include "login/login_artwork.h"

#include <gtest/gtest.h>

#include <set>

#include "login/login_layout.h"
#include "resources/palette.h"

namespace corvane::form1 {
namespace {

TEST(LoginArtworkTest, BackgroundsHaveTheViewSizes) {
  const art::Artwork detailed = DetailedBackground("www.example");
  EXPECT_EQ(detailed.canvas.width(), 288);
  EXPECT_EQ(detailed.canvas.height(), 383);
  const art::Artwork compact = CompactBackground("www.example");
  EXPECT_EQ(compact.canvas.width(), 288);
  EXPECT_EQ(compact.canvas.height(), 225);
}

TEST(LoginArtworkTest, TitleBandLiesUnderTheWhiteToggleAndTheButtonsOnTheFooter) {
  const art::Artwork a = DetailedBackground("www.example");
  // The white toggle text needs the dark band behind it.
  const ui::PixelRect toggle = ui::ToPixels(kLabel6);
  const ui::Rgb behind = a.canvas.At(toggle.left + 2, toggle.top + toggle.height / 2);
  EXPECT_LT(ui::RedOf(behind), 100);
  // The buttons stand on the footer strip in both views.
  const ui::PixelRect b = ui::ToPixels(kImage1);
  EXPECT_EQ(a.canvas.At(b.left - 4, b.top + 2), art::kFooter);
  const art::Artwork c = CompactBackground("www.example");
  EXPECT_EQ(c.canvas.At(b.left - 4, b.top - ui::TwipsToPixels(kButtonsShift) + 2), art::kFooter);
  // The web site's address is written in the band.
  bool named = false;
  for (const art::TextRun& t : a.texts) named = named || t.text == "www.example";
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace corvane::form1
