#include "resources/artwork.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/palette.h"

namespace corvane::art {
namespace {

bool HasText(const Artwork& a, const std::string& fragment) {
  for (const TextRun& t : a.texts)
    if (t.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Texts must lie on the picture, or they are cut off.
void ExpectTextsInside(const Artwork& a) {
  for (const TextRun& t : a.texts) {
    EXPECT_GE(t.box.left, 0) << t.text;
    EXPECT_GE(t.box.top, 0) << t.text;
    EXPECT_LE(t.box.left + t.box.width, a.canvas.width()) << t.text;
    EXPECT_LE(t.box.top + t.box.height, a.canvas.height()) << t.text;
  }
}

TEST(Artwork, PicturesHaveTheirWindowsSizes) {
  struct Case {
    const char* what;
    Artwork art;
    int width;
    int height;
  };
  const Case cases[] = {
      {"message window", NoticeBackground(), 350, 143},
      {"probe window", ProbeBackground(), 383, 288},
      {"OK", ButtonPicture(kCaptionOk, ButtonState::kNormal), 73, 21},
      {"OK hover", ButtonPicture(kCaptionOk, ButtonState::kHover), 73, 21},
      {"start", ButtonPicture(kCaptionStartProbe, ButtonState::kNormal), 73, 21},
      {"close hover", ButtonPicture(kCaptionClose, ButtonState::kHover), 73, 21},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.art.canvas.width(), c.width) << c.what;
    EXPECT_EQ(c.art.canvas.height(), c.height) << c.what;
    ExpectTextsInside(c.art);
  }
}

TEST(Artwork, HoverPictureDiffersFromNormalAndBothCarryTheCaption) {
  for (const char* caption : {kCaptionOk, kCaptionStartProbe, kCaptionClose}) {
    const Artwork normal = ButtonPicture(caption, ButtonState::kNormal);
    const Artwork hover = ButtonPicture(caption, ButtonState::kHover);
    EXPECT_NE(normal.canvas.At(36, 10), hover.canvas.At(36, 10)) << caption;
    EXPECT_TRUE(HasText(normal, caption));
    EXPECT_TRUE(HasText(hover, caption));
  }
}

TEST(Artwork, ProbeBackgroundCarriesTitleAndAdvice) {
  const Artwork a = ProbeBackground();
  EXPECT_TRUE(HasText(a, "Corvo"));
  EXPECT_TRUE(HasText(a, "测速软件"));
  EXPECT_TRUE(HasText(a, "开始测速"));  // the advice names the start button
  EXPECT_TRUE(HasText(a, "30ms"));
  EXPECT_TRUE(HasText(a, "100ms"));
  EXPECT_TRUE(HasText(a, "P2P"));
  EXPECT_TRUE(HasText(a, "超时"));
  EXPECT_TRUE(HasText(a, "逐个连接服务器"));
  // The band is the band's colour, the result rows lie on a white box.
  const ui::Rgb band = a.canvas.At(200, 30);
  EXPECT_GT(ui::BlueOf(band), ui::RedOf(band) + 80);
  EXPECT_EQ(a.canvas.At(100, 208), kPanel);
  EXPECT_EQ(a.canvas.At(300, 230), kPanel);
}

TEST(Artwork, NoticeBackgroundLeavesTheTextBoxesPlain) {
  const Artwork a = NoticeBackground();
  // The title line (y 18..34) lies on the band, the body (y 53..93) on plain paper.
  for (int x = 30; x < 320; x += 10) {
    EXPECT_EQ(a.canvas.At(x, 60), kPaper) << x;
    EXPECT_EQ(a.canvas.At(x, 90), kPaper) << x;
    EXPECT_NE(a.canvas.At(x, 26), kPaper) << x;
  }
  EXPECT_TRUE(a.texts.empty());  // its texts are the labels'
}

}  // namespace
}  // namespace corvane::art
