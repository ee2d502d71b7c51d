#include "session/notify_icon.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ansi.h"
#include "session/session_loop.h"

namespace corvane::session {
namespace {

TEST(NotifyIconRecord, LoadFillsEveryField) {
  const std::string tip = ToAnsi(TipText("alice", false));
  const NotifyIconRecord r = MakeNotifyIconRecord(0x1234, 0x5678, tip);
  EXPECT_EQ(r.cbSize, 88u);
  EXPECT_EQ(r.hWnd, 0x1234u);
  EXPECT_EQ(r.uID, 0u);
  EXPECT_EQ(r.uFlags, 7u);
  EXPECT_EQ(r.uCallbackMessage, 512u);
  EXPECT_EQ(r.hIcon, 0x5678u);
  EXPECT_EQ(FromAnsi(TipOf(r)), "Corvane已连接-alice(VIP)");
  // A NUL after the text, blanks for the rest of the field.
  const size_t n = tip.size();
  EXPECT_EQ(r.szTip[n], '\0');
  for (size_t i = n + 1; i < sizeof r.szTip; ++i) EXPECT_EQ(r.szTip[i], ' ') << i;
}

TEST(NotifyIconRecord, FreeAccountTip) {
  const NotifyIconRecord r = MakeNotifyIconRecord(1, 2, ToAnsi(TipText("mowl", true)));
  EXPECT_EQ(FromAnsi(TipOf(r)), "Corvane已连接-免费帐号(有流量及时间限制)");
}

TEST(NotifyIconRecord, LongTipIsCutBetweenCharactersAndKeepsItsNul) {
  // 14 bytes of prefix, then a user name of double-byte characters: the cut must not leave the
  // first byte of a character at the end.
  const std::string user(60, 'u');
  const std::string ansi = ToAnsi("Corvane已连接-" + user);
  const NotifyIconRecord ascii = MakeNotifyIconRecord(1, 2, ansi);
  EXPECT_EQ(TipOf(ascii).size(), 63u);
  EXPECT_EQ(ascii.szTip[63], '\0');

  // 14 + 4 + n bytes before a run of double-byte characters: with n = 43 the first one ends at
  // byte 63 and fits, with n = 44 it would need byte 64 and is left out whole; with n = 45 the text fills the field.
  const struct {
    size_t fill;
    size_t kept;
    const char* tail;
  } cases[] = {{43, 63, "x名"}, {44, 62, "xx"}, {45, 63, "xx"}};
  for (const auto& c : cases) {
    const std::string wide =
        ToAnsi("Corvane已连接-用户" + std::string(c.fill, 'x') + "名字名字");
    const NotifyIconRecord r = MakeNotifyIconRecord(1, 2, wide);
    const std::string kept = TipOf(r);
    EXPECT_EQ(kept.size(), c.kept) << c.fill;
    EXPECT_EQ(r.szTip[kept.size()], '\0');
    const std::string text = FromAnsi(kept);
    EXPECT_EQ(text.substr(text.size() - std::string(c.tail).size()), c.tail) << c.fill;
  }
}

TEST(IconCommand, ByMouseMessage) {
  const struct {
    int x;
    int16_t probeOpen;
    IconCommand command;
  } cases[] = {
      {517, 0, IconCommand::kShowMenu},  {517, 1, IconCommand::kShowMenu},
      {514, 0, IconCommand::kRestoreWindow}, {514, 1, IconCommand::kNone},
      {512, 0, IconCommand::kNone},      {513, 0, IconCommand::kNone},
      {515, 0, IconCommand::kNone},      {516, 0, IconCommand::kNone},
      {100, 0, IconCommand::kNone},      {287, 0, IconCommand::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(IconCommandFor(c.x, c.probeOpen), c.command) << c.x;
}

}  // namespace
}  // namespace corvane::session
