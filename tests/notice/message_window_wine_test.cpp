// The message window inside the test process under Wine: the modal show, the texts, the
// hover pictures (as STM_GETIMAGE gives them) and the clicks that close it or do not.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connection/session_context.h"
#include "notice/message_window_win.h"
#include "tests/ui/wine_steps_win.h"
#include "ui/control_ids.h"

namespace corvane {
namespace {

using namespace corvane::wine_steps;

TEST(MessageWindow, ModalShowWaitsForOkAndShowsTheTexts) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  std::vector<std::string> log;
  Script({[&] {
            log.push_back("open");
            ASSERT_TRUE(w.IsOpen());
            EXPECT_EQ(TextOf(w.hwnd()), L"Corvo提示");
            EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)), L"无法建立连接");
            EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label1)),
                      L"免费帐号断线后，需要等待3分钟方可重新连接。");
            EXPECT_FALSE(::IsWindowEnabled(owner.hwnd())) << "the owner is disabled";
            RECT r{};
            ::GetClientRect(w.hwnd(), &r);
            EXPECT_EQ(r.right, 350);
            EXPECT_EQ(r.bottom, 143);
          },
          [&] {
            log.push_back("ok");
            Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
          }});
  Notify("无法建立连接", "免费帐号断线后，需要等待3分钟方可重新连接。");
  log.push_back("resumed");
  EXPECT_EQ(log, (std::vector<std::string>{"open", "ok", "resumed"}));
  EXPECT_FALSE(w.IsOpen());
  EXPECT_TRUE(::IsWindowEnabled(owner.hwnd())) << "the owner is enabled again";
  // The shared texts keep their values after the window closed.
  EXPECT_EQ(Session().strNoticeTitle, "无法建立连接");
}

TEST(MessageWindow, ANoticeAskedForWhileOneIsOpenWaitsForItWithItsOwnTexts) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  Session().strNoticeTitle = "第一条";
  Session().strNoticeText = "第一条的内容";
  ShowNotice(NoticeMode::kModeless);
  ASSERT_TRUE(w.IsOpen());
  const HWND first = w.hwnd();
  // New texts and a second notice while the window is open change nothing on screen.
  Session().strNoticeTitle = "第二条";
  Session().strNoticeText = "第二条的内容";
  ShowNotice(NoticeMode::kModeless);
  // The texts change again before the first closes: the second keeps those it was asked with.
  Session().strNoticeTitle = "以后的";
  Session().strNoticeText = "以后的内容";
  EXPECT_EQ(w.hwnd(), first) << "one instance";
  EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)), L"第一条");
  EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label1)), L"第一条的内容");
  // OK on the first shows the second at once.
  Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
  ASSERT_TRUE(w.IsOpen());
  EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)), L"第二条");
  EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label1)), L"第二条的内容");
  Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
  EXPECT_FALSE(w.IsOpen());
  // The next show loads again and takes the texts of that moment.
  Script({[&] {
    EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)), L"以后的");
    Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
  }});
  ShowNotice(NoticeMode::kModal);
  EXPECT_FALSE(w.IsOpen());
}

TEST(MessageWindow, AModalNoticeAskedForInsideAnotherWaitsThenItsCallerGoesOn) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  std::vector<std::string> log;
  auto title = [&] { return TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)); };
  Script({[&] {
            // Inside the first notice's modal loop (as a timer of the window behind it runs).
            EXPECT_EQ(title(), L"甲");
            log.push_back("asks 乙");
            Notify("乙", "乙的内容");
            log.push_back("乙 resumed");
          },
          [&] {
            // The second waits: the first is still shown, with its texts.
            EXPECT_EQ(title(), L"甲");
            EXPECT_FALSE(::IsWindowEnabled(owner.hwnd()));
            log.push_back("ok 甲");
            Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
          },
          [&] {
            EXPECT_EQ(title(), L"乙");
            EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label1)), L"乙的内容");
            EXPECT_FALSE(::IsWindowEnabled(owner.hwnd())) << "the second is modal too";
            log.push_back("ok 乙");
            Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
          }});
  Notify("甲", "甲的内容");
  log.push_back("甲 resumed");
  EXPECT_EQ(log, (std::vector<std::string>{"asks 乙", "ok 甲", "ok 乙", "乙 resumed", "甲 resumed"}));
  EXPECT_FALSE(w.IsOpen());
  EXPECT_TRUE(::IsWindowEnabled(owner.hwnd()));
}

TEST(MessageWindow, HoverSwapsTheOkPictureAndHoldersStayHidden) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  Session().strNoticeTitle = "";
  Session().strNoticeText = "";
  ShowNotice(NoticeMode::kModeless);
  ASSERT_TRUE(w.IsOpen());
  const HWND ok = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2);
  const HWND normal = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Image1);
  const HWND hover = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Image3);
  ASSERT_NE(Shown(normal), nullptr);
  ASSERT_NE(Shown(hover), nullptr);
  EXPECT_NE(Shown(normal), Shown(hover));
  EXPECT_FALSE(::IsWindowVisible(normal));
  EXPECT_FALSE(::IsWindowVisible(hover));
  EXPECT_TRUE(::IsWindowVisible(ok));

  EXPECT_EQ(Shown(ok), Shown(normal)) << "normal picture at first";
  MouseMove(ok);
  EXPECT_EQ(Shown(ok), Shown(hover));
  MouseMove(w.hwnd(), 10, 130);
  EXPECT_EQ(Shown(ok), Shown(normal));

  // Empty texts: an empty window that still closes with OK.
  EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2)), L"");
  Click(ok);
  EXPECT_FALSE(w.IsOpen());
}

TEST(MessageWindow, OtherButtonsAndKeysDoNotCloseIt) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  ShowNotice(NoticeMode::kModeless);
  ASSERT_TRUE(w.IsOpen());
  const HWND ok = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2);
  ::SendMessageW(ok, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(ok, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
  ::SendMessageW(w.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  ::SendMessageW(w.hwnd(), WM_KEYUP, VK_RETURN, 0);
  // A left press that is released outside the button is no click.
  ::SendMessageW(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(ok, WM_LBUTTONUP, 0, MAKELPARAM(200, 5));
  EXPECT_TRUE(w.IsOpen());
  Click(ok);
  EXPECT_FALSE(w.IsOpen());
}

}  // namespace
}  // namespace corvane
