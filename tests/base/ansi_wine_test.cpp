// Texts from the code page read with the system's own conversion (936), where a lead byte
// without its second byte takes the byte after it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/ansi.h"

namespace corvane {
namespace {

TEST(AnsiKeepingSeparators, BrokenLeadByteLeavesTheSeparatorAfterIt) {
  ASSERT_EQ(GetACP(), 936u);
  const std::string broken = FromAnsi("\xC1");  // the stand-in character of a lone lead byte
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      // A server list whose names were cut inside "联" before a ",", a "#" and the end.
      {"list:192.0.2.10,192.0.2.11|" + ToAnsi("联通1号") + "\xC1," + ToAnsi("联通2号") + "\xC1#198.51.100.20|" +
           ToAnsi("电信1号") + "\xC1",
       "list:192.0.2.10,192.0.2.11|联通1号" + broken + ",联通2号" + broken + "#198.51.100.20|电信1号" + broken},
      // A configuration value cut before its line end, then another key.
      {"FREE_USER=mowl\xC1\r\nFREE_PASSWORD=pw\r\n", "FREE_USER=mowl" + broken + "\r\nFREE_PASSWORD=pw\r\n"},
      {"FREE_USER=mowl\xC1\nFREE_PASSWORD=pw\n", "FREE_USER=mowl" + broken + "\nFREE_PASSWORD=pw\n"},
      {"SITE1 = " + ToAnsi("网站") + "\xC1, 192.0.2.5", "SITE1 = 网站" + broken + ", 192.0.2.5"},
      // A lead byte before a digit or a blank.
      {"12\xC1" "5 h\xC1 x", "12" + broken + "5 h" + broken + " x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FromAnsiKeepingSeparators(c.bytes), c.expected);
  }
}

// Whole characters come out as the whole text's conversion gives them, among them those whose
// second byte is "@" (0x40) or "|" (0x7C), and those of the user-defined area.
TEST(AnsiKeepingSeparators, WholeTextsComeOutAsConvertedWhole) {
  const std::string texts[] = {
      ToAnsi("list:192.0.2.1,192.0.2.2|联通 1号,联通2号#198.51.100.1|电信1号"),
      ToAnsi("[accounts]\r\nFREE_USER = 免费用户\r\n; 注释\r\n"),
      "\x81\x40\x81\x7C|\xB0\x40,\xD5\x7C\xA1\x7C#\xFE\x7C\x80\xFF",
  };
  for (const std::string& t : texts) {
    SCOPED_TRACE(FromAnsi(t));
    EXPECT_EQ(FromAnsiKeepingSeparators(t), FromAnsi(t));
  }
}

}  // namespace
}  // namespace corvane
