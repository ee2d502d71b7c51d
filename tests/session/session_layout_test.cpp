#include "session/session_layout.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane::session {
namespace {

TEST(TrayMenu, ItemsInOrderWithTheirCaptions) {
  const char* const captions[] = {"官方网站(&H)",  "帐号注册(&R)", "帐号管理(&M)", "-",
                                  "断开Corvo(&D)", "查看状态(&V)", "-",            "关闭窗口(&C)"};
  const MenuCommand commands[] = {MenuCommand::kOpenPage,   MenuCommand::kOpenPage,
                                  MenuCommand::kOpenPage,   MenuCommand::kNone,
                                  MenuCommand::kDisconnect, MenuCommand::kShowWindow,
                                  MenuCommand::kNone,       MenuCommand::kCloseRequest};
  ASSERT_EQ(kTrayMenu.size(), 8u);
  std::set<int> ids;
  for (size_t i = 0; i < kTrayMenu.size(); ++i) {
    EXPECT_EQ(kTrayMenu[i].caption, captions[i]) << i;
    EXPECT_EQ(kTrayMenu[i].command, commands[i]) << i;
    if (kTrayMenu[i].command != MenuCommand::kNone) {
      EXPECT_NE(kTrayMenu[i].id, 0) << i;
      EXPECT_TRUE(ids.insert(kTrayMenu[i].id).second) << "id used twice: " << kTrayMenu[i].id;
      EXPECT_EQ(FindMenuItem(kTrayMenu[i].id), &kTrayMenu[i]);
    }
  }
  EXPECT_EQ(FindMenuItem(0), nullptr);  // the menu was dismissed
  EXPECT_EQ(FindMenuItem(99), nullptr);
}

TEST(TrayMenu, LinkItemsOpenTheirPages) {
  EXPECT_EQ(kTrayMenu[0].page, Page::kHomepage);
  EXPECT_EQ(kTrayMenu[1].page, Page::kRegister);
  EXPECT_EQ(kTrayMenu[2].page, Page::kManage);
}

TEST(PageAddress, SiteAndAccountServerPages) {
  EXPECT_EQ(PageAddress(Page::kHomepage, "www.site.example", "acct.example"),
            "http://www.site.example");
  EXPECT_EQ(PageAddress(Page::kRegister, "www.site.example", "acct.example"),
            "http://www.site.example/register.asp");
  EXPECT_EQ(PageAddress(Page::kManage, "www.site.example", "acct.example"),
            "http://acct.example/login.asp");
}

TEST(Views, ToggleTwiceComesBackToCompact) {
  const View& first = ToggledView(false);
  EXPECT_EQ(first.height, 383);
  EXPECT_EQ(first.toggleText, "精简信息∧");
  EXPECT_TRUE(first.showSentRow);
  EXPECT_EQ(first.buttonTop, 350);
  const View& second = ToggledView(true);
  EXPECT_EQ(second.height, 225);
  EXPECT_EQ(second.toggleText, "详细信息∨");
  EXPECT_FALSE(second.showSentRow);
  EXPECT_EQ(second.buttonTop, 192);
}

TEST(Views, CompactViewHidesEverythingFromItsBottomDown) {
  // The rows of the detailed view lie below the compact window; the buttons lie inside it.
  for (const ui::PixelRect& r : {kLabel3, kLabel8, kLabel17, kImage16, kLabel18, kImage17,
                                 kLabel20, kLabel21, kLabel22}) {
    EXPECT_GE(r.top, kCompactHeight);
    EXPECT_LE(r.top + r.height, kDetailedHeight);
  }
  EXPECT_LE(kImage2.top + kImage2.height, kCompactHeight);
  EXPECT_LE(kImage2.top + kButtonShift + kImage2.height, kDetailedHeight);
  EXPECT_GT(kImage27.top, kDetailedHeight);  // the speed-test button is never seen
}

TEST(Views, ValueBoxesStartWhereTheirCaptionsEnd) {
  EXPECT_EQ(BesideCaption(kLabel4, kLabel6), (ui::PixelRect{81, 128, 184, 17}));
  EXPECT_EQ(BesideCaption(kLabel3, kLabel8), (ui::PixelRect{89, 230, 176, 17}));
  EXPECT_EQ(BesideCaption(kLabel7, kLabel5), kLabel5);  // no overlap: as it stands
}

}  // namespace
}  // namespace corvane::session
