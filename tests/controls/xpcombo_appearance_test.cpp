#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "controls/dropdown_toggle.h"
#include "controls/xpcombo_descriptions.h"
#include "controls/xpcombo_model.h"
#include "fake_view.h"

namespace corvane {
namespace {

class Appearance : public ::testing::Test {
 protected:
  Appearance() : combo(&view) {}
  void MoveOverButton() {
    int16_t b = 0, s = 0;
    float x = 10, y = 10;
    combo.OnButtonMouseMove(b, s, x, y);
  }
  testing::MirrorView view;
  XPComboModel combo;
};

TEST_F(Appearance, ButtonPictureStateTable) {
  const struct {
    const char* name;
    std::vector<int> steps;  // 0 move over, 1 press, 2 ResetPic, 3 Enabled True, 4 Enabled False
    ButtonPicture end;
  } cases[] = {
      {"hover stays after leaving", {0}, ButtonPicture::Hover},
      {"press ends normal", {0, 1}, ButtonPicture::Normal},
      {"move after press", {1, 0}, ButtonPicture::Hover},
      {"reset", {0, 2}, ButtonPicture::Normal},
      {"disable", {0, 4}, ButtonPicture::Disabled},
      {"disabled ignores the pointer", {4, 0, 1}, ButtonPicture::Disabled},
      {"enable again", {4, 3}, ButtonPicture::Normal},
      {"enable from hover", {0, 3}, ButtonPicture::Normal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    combo.Enabled(true);
    for (const int step : c.steps) {
      switch (step) {
        case 0: MoveOverButton(); break;
        case 1: combo.OnButtonMouseDown(); break;
        case 2: combo.ResetPic(); break;
        case 3: combo.Enabled(true); break;
        case 4: combo.Enabled(false); break;
      }
    }
    EXPECT_EQ(combo.Picture(), c.end);
    EXPECT_EQ(view.picture, c.end);
  }
}

TEST_F(Appearance, PressShowsThePressedPictureWhileTheListToggles) {
  int downs = 0, moves = 0;
  combo.Events().MouseDown = [&](int16_t&, int16_t&, float&, float&) { ++downs; };
  combo.Events().MouseMove = [&](int16_t&, int16_t&, float&, float&) { ++moves; };
  combo.OnButtonMouseDown();
  EXPECT_EQ(view.toggles, 1);
  EXPECT_EQ(view.pictureDuringToggle, ButtonPicture::Pressed);
  EXPECT_EQ(combo.Picture(), ButtonPicture::Normal);
  EXPECT_EQ(downs, 0);  // a press on the button raises nothing
  MoveOverButton();
  MoveOverButton();
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(view.pictureChanges, 3);  // pressed, normal, hover: the second move sets nothing
}

// The container closes the control while the toggle lets the waiting messages run (the login
// window's one-second tick at the hand-over does).
TEST(Lifetime, ControlClosedDuringTheToggleGoesOnceThePressReturns) {
  struct Watched : XPComboModel {
    Watched(XPComboView* v, bool& gone) : XPComboModel(v), gone_(gone) {}
    ~Watched() override { gone_ = true; }
    bool& gone_;
  };
  struct ClosingView : testing::MirrorView {
    void ToggleDropDown() override {
      MirrorView::ToggleDropDown();
      XPComboModel::Destroy(closing);
      goneDuringToggle = *gone;
    }
    XPComboModel* closing = nullptr;
    const bool* gone = nullptr;
    bool goneDuringToggle = true;
  };
  ClosingView view;
  bool gone = false;
  auto* combo = new Watched(&view, gone);
  view.closing = combo;
  view.gone = &gone;
  combo->OnButtonMouseDown();  // under the sanitizers: nothing touches the freed control
  EXPECT_EQ(view.toggles, 1);
  EXPECT_FALSE(view.goneDuringToggle);
  EXPECT_TRUE(gone);
  EXPECT_EQ(view.picture, ButtonPicture::Pressed);  // a closed control shows nothing more

  // Outside its handlers the control goes at once.
  bool other = false;
  XPComboModel::Destroy(new Watched(nullptr, other));
  EXPECT_TRUE(other);
}

TEST_F(Appearance, EnabledSetsTextAreaAndBorder) {
  EXPECT_FALSE(combo.Enabled());  // the flag of a new instance, without its look
  EXPECT_TRUE(combo.AreaEnabled());
  EXPECT_EQ(combo.BorderColor(), kBorderEnabled);
  combo.Enabled(false);
  EXPECT_FALSE(view.areaEnabled);
  EXPECT_EQ(view.border, 0x00C0C0C0u);
  EXPECT_EQ(view.picture, ButtonPicture::Disabled);
  combo.Enabled(true);
  EXPECT_TRUE(view.areaEnabled);
  EXPECT_EQ(view.border, 0x00B99D7Fu);
  EXPECT_EQ(view.picture, ButtonPicture::Normal);
}

TEST_F(Appearance, BackColorPaintsBodyAndTextAreaTheOthersOnlyTheTextArea) {
  combo.BackColor(0x00CCEEFF);
  EXPECT_EQ(view.areaBack, 0x00CCEEFFu);
  EXPECT_EQ(view.bodyBack, 0x00CCEEFFu);
  combo.BackColor(kWhite);
  combo.ForeColor(0x000000FF);
  combo.ToolTipText("提示");
  EXPECT_EQ(view.areaFore, 0x000000FFu);
  EXPECT_EQ(view.toolTip, "提示");
  EXPECT_EQ(view.bodyBack, kWhite);
}

TEST_F(Appearance, KeyPressArgumentGoesBackToTheTextArea) {
  combo.Events().KeyPress = [](int16_t& k) {
    if (k == 'x') k = 0;
    if (k == 'a') k = 'A';
  };
  const std::pair<int16_t, int16_t> cases[] = {{'x', 0}, {'a', 'A'}, {'b', 'b'}};
  for (const auto& [in, out] : cases) {
    int16_t k = in;
    combo.OnKeyPress(k);
    EXPECT_EQ(k, out);
  }
}

TEST(ToggleDropDown, FlipsTheListByItsDroppedState) {
  const struct {
    intptr_t dropped;
    uintptr_t show;
  } cases[] = {{0, ~uintptr_t{0}}, {1, 0}};
  for (const auto& c : cases) {
    std::vector<std::pair<unsigned, uintptr_t>> sent;
    ToggleDropDown([&](unsigned m, uintptr_t w, intptr_t l) -> intptr_t {
      EXPECT_EQ(l, 0);
      sent.emplace_back(m, w);
      return m == 0x0157 ? c.dropped : 1;
    });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<unsigned, uintptr_t>{0x0157, 0}));
    EXPECT_EQ(sent[1], (std::pair<unsigned, uintptr_t>{0x014F, c.show}));
  }
}

TEST(ButtonPictures, FourDistinctPicturesOfSeventeenPixels) {
  std::set<std::vector<uint8_t>> seen;
  for (int i = 0; i < 4; ++i) {
    const ButtonPixels p = DrawButtonPicture(static_cast<ButtonPicture>(i));
    ASSERT_EQ(p.rgb.size(), 17u * 17u * 3u);
    seen.insert(p.rgb);
    // The chevron's centre is darker than the face around it, and the picture is symmetric.
    const uint32_t tip = p.At(8, 9), face = p.At(8, 4);
    EXPECT_LT(RedOf(tip) + GreenOf(tip) + BlueOf(tip), RedOf(face) + GreenOf(face) + BlueOf(face)) << i;
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 17; ++x) ASSERT_EQ(p.At(x, y), p.At(16 - x, y)) << i << " " << x << "," << y;
  }
  EXPECT_EQ(seen.size(), 4u);
  // The disabled chevron is pale brown: red above blue, and far lighter than the enabled one.
  const uint32_t off = DrawButtonPicture(ButtonPicture::Disabled).At(8, 9);
  const uint32_t on = DrawButtonPicture(ButtonPicture::Normal).At(8, 9);
  EXPECT_GT(RedOf(off), BlueOf(off));
  EXPECT_GT(RedOf(off), RedOf(on) + 60);
}

TEST(Descriptions, PublishedTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"Click", "Occurs when te Text area of Combo is mouse clicked."},
      {"SelStart", "Returns/Sets the starting point of the selected text.  "},
      {"FileName", "Complete Path where Combo txt files will be on (App.Path &  .Name & '.TxT')"},
      {"GetItem",
       "Returns a String refleting Control List image, ponted by index. Empty if out of boundaries. Format "
       "\"xxx=yyy\" if TagCode on. "},
      {"ResetPic", ""},
      {"MouseMove", ""},
  };
  for (const auto& [member, text] : cases) EXPECT_EQ(XPComboDescription(member), text) << member;
}

}  // namespace
}  // namespace corvane
