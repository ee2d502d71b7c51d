#include "ui/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::ui {
namespace {

// A fixed-pitch font: 6 pixels for a byte-sized character, 12 for anything wider (CJK).
int Measure(std::string_view s) {
  int w = 0;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      w += 6;
      i += 1;
    } else {
      w += 12;
      i += b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    }
  }
  return w;
}

using Lines = std::vector<std::string>;

TEST(WrapText, BreaksAsTheTextNeeds) {
  struct Case {
    const char* what;
    std::string text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"empty text has no lines", "", 60, {}},
      {"fits on one line", "网络连接成功", 72, {"网络连接成功"}},
      {"Chinese breaks between any characters", "服务器连接失败请重试", 48,
       {"服务器连", "接失败请", "重试"}},
      {"closing punctuation stays on the line before", "连接失败，请重试。", 48,
       {"连接失", "败，请重", "试。"}},
      {"Latin breaks at blanks, which are dropped", "dial up error", 48, {"dial up", "error"}},
      {"a word wider than the box breaks where it must", "abcdefghij", 30, {"abcde", "fghij"}},
      {"mixed text breaks at the change of script", "错误code 691", 60, {"错误code", "691"}},
      {"line ends break", "第一行\r\n第二行\n\n第四行\r末行", 200,
       {"第一行", "第二行", "", "第四行", "末行"}},
      {"a final line end adds no line", "一行\r\n", 200, {"一行"}},
      {"a box narrower than one character still advances", "网络", 5, {"网", "络"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.width, Measure), c.lines) << c.what;
  }
}

TEST(WrapText, NoLineIsWiderThanTheBoxWhenBreaksExist) {
  const std::string text =
      "您的帐号已在其他地方登录，或者上次连接没有正常断开，请稍候两分钟再试。If the problem "
      "persists, contact support.";
  for (int width = 24; width <= 300; width += 7) {
    std::string joined;
    for (const std::string& line : WrapText(text, width, Measure)) {
      EXPECT_LE(Measure(line), width) << line;
      joined += line;
    }
    // Nothing is lost but the blanks at the breaks.
    std::string compact = text;
    std::erase(compact, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, compact) << width;
  }
}

TEST(WrapText, KeepsEveryByteOfBrokenUtf8) {
  // A cut-off character and stray bytes (text that came from outside in the wrong code page).
  const std::string text = "ab\xE6\x97 \xFF\xFE" "cd \xE6";
  std::string joined;
  for (const std::string& line : WrapText(text, 18, Measure)) joined += line + " ";
  std::string expected = text + " ";
  std::erase(expected, ' ');
  std::erase(joined, ' ');
  EXPECT_EQ(joined, expected);
}

TEST(LinesThatFit, CountsWholeLinesAndShowsAtLeastOne) {
  EXPECT_EQ(LinesThatFit(41, 13), 3);  // the message window's body box
  EXPECT_EQ(LinesThatFit(41, 14), 2);
  EXPECT_EQ(LinesThatFit(10, 13), 1);
  EXPECT_EQ(LinesThatFit(41, 0), 1);
}

}  // namespace
}  // namespace corvane::ui
