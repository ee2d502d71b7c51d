#include "base/ansi.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(Ansi, ChineseTextTakesTwoBytesPerCharacterInCodePage936) {
  const std::string ansi = ToAnsi("WAN 微型端口 (PPTP)");
  EXPECT_EQ(ansi.size(), 19u);
  EXPECT_EQ(ansi.substr(0, 4), "WAN ");
  EXPECT_EQ(FromAnsi(ansi), "WAN 微型端口 (PPTP)");
}

TEST(Ansi, EmptyAndPlainTextPassUnchanged) {
  EXPECT_EQ(ToAnsi(""), "");
  EXPECT_EQ(FromAnsi(""), "");
  EXPECT_EQ(ToAnsi("qvlx 127.0.0.1"), "qvlx 127.0.0.1");
}

TEST(Ansi, CharacterOutsideTheCodePageBecomesQuestionMark) {
  EXPECT_EQ(ToAnsi("a\xF0\x9F\x98\x80" "b"), "a?b");  // an emoji has no GBK form
}

TEST(Ansi, WideRoundTrip) {
  const std::wstring w = Widen("Corvo提示");
  EXPECT_EQ(w.size(), 7u);
  EXPECT_EQ(Narrow(w), "Corvo提示");
}

}  // namespace
}  // namespace corvane
