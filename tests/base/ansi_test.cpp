#include "base/ansi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A converter that reads double-byte characters the way the platform does: a lead byte
// (0x81..0xFE) takes the byte after it, whatever that is; a pair that is no character, or a lead
// byte at the end, gives one "?". The pairs it knows are those of the table below.
std::string PlatformLikeConvert(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x81 || b == 0xFF) {
      out += bytes[i];
      continue;
    }
    const std::string_view pair = bytes.substr(i, 2);
    ++i;  // the second byte goes with the lead byte, also when it is none
    if (pair == "\xC1\xAA") {
      out += "联";
    } else if (pair == "\xCD\xA8") {
      out += "通";
    } else if (pair == "\x81\x7C") {
      out += "亅";
    } else {
      out += "?";
    }
  }
  return out;
}

// A lead byte cut from its second byte comes out as one "?" and leaves the separator after it:
// the bytes below 0x40 are never part of a double-byte character and stand for themselves, and
// only the runs between them are converted.
TEST(AnsiKeepingSeparators, BrokenLeadByteLeavesTheSeparatorAfterIt) {
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"10.0.0.1|\xC1\xAA\xCD,\xC1\xAA#2", "10.0.0.1|联?,联#2"},       // a name cut before "," and "#"
      {"FREE_USER=mowl\xC1\r\nFREE_PASSWORD=pw\r\n", "FREE_USER=mowl?\r\nFREE_PASSWORD=pw\r\n"},
      {"a\xC1\nb", "a?\nb"},
      {"\xC1 \xC1=\xC1\"x\xC1;", "? ?=?\"x?;"},  // blanks, "=", quotes and ";" alike
      {"12.5\xCD", "12.5?"},                        // a lead byte at the very end
      {"\xC1\xAA|\x81|", "联|亅"},                  // "|" is a second byte: a whole character
      {"", ""},
      {",#\r\n", ",#\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::vector<std::string> pieces;
    const std::string out = ConvertKeepingSeparators(c.bytes, [&](std::string_view piece) {
      pieces.emplace_back(piece);
      return PlatformLikeConvert(piece);
    });
    EXPECT_EQ(out, c.expected);
    for (const std::string& piece : pieces) {
      EXPECT_FALSE(piece.empty());
      for (const char b : piece) EXPECT_GE(static_cast<unsigned char>(b), 0x40u) << piece;
    }
  }
  // Converted as a whole, the same bytes lose their separators.
  EXPECT_EQ(PlatformLikeConvert("a\xC1\nb"), "a?b");
}

// Whole characters come out exactly as a conversion of the whole text gives them, those whose
// second byte is "@" or "|" included.
TEST(AnsiKeepingSeparators, WholeTextsComeOutAsConvertedWhole) {
  const std::string texts[] = {
      ToAnsi("list:192.0.2.1,192.0.2.2|联通 1号,联通2号#198.51.100.1|电信1号"),
      ToAnsi("[accounts]\r\nFREE_USER = 免费用户\r\n; 注释\r\n"),
      "\x81\x40\x81\x7C|\xB0\x40,\xD5\x7C",
      ToAnsi("125.5"),
      ToAnsi("<html>错误 404</html>"),
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(FromAnsi(t));
    EXPECT_EQ(FromAnsiKeepingSeparators(t), FromAnsi(t));
  }
  EXPECT_EQ(FromAnsiKeepingSeparators("\x81\x40\x81\x7C|\xB0\x40,\xD5\x7C"), "丂亅|癅,諀");
}

}  // namespace
}  // namespace corvane
