#include "notice/message_window.h"

#include <gtest/gtest.h>

namespace corvane::form3 {
namespace {

TEST(MessageWindow, TakesTheNoticeTextsOfTheSession) {
  SessionContext session;
  session.strNoticeTitle = "无法建立连接";
  session.strNoticeText = "免费帐号断线后，需要等待3分钟方可重新连接。";
  const NoticeTexts texts = TakeNoticeTexts(session);
  EXPECT_EQ(texts.title, "无法建立连接");
  EXPECT_EQ(texts.body, "免费帐号断线后，需要等待3分钟方可重新连接。");
  // Taking the texts leaves them in place for the next reader.
  EXPECT_EQ(session.strNoticeTitle, "无法建立连接");
}

TEST(MessageWindow, LayoutInPixels) {
  EXPECT_EQ(ui::ToPixels(kWindow), (ui::PixelRect{0, 0, 350, 143}));
  EXPECT_EQ(ui::ToPixels(kLabel2), (ui::PixelRect{24, 18, 302, 17}));
  EXPECT_EQ(ui::ToPixels(kLabel1), (ui::PixelRect{24, 53, 302, 41}));
  EXPECT_EQ(ui::ToPixels(kImage2), (ui::PixelRect{141, 104, 73, 21}));
  // About three lines of the body fit its box.
  EXPECT_EQ(ui::ToPixels(kLabel1).height / kBodyLineStep, 3);
}

}  // namespace
}  // namespace corvane::form3
