// The Wine environment of the tests is a Chinese Windows: ANSI code page 936.
#include <windows.h>

#include <gtest/gtest.h>

#include "base/ansi.h"

TEST(CodePage, AnsiCodePageIs936) { EXPECT_EQ(GetACP(), 936u); }

TEST(CodePage, DeviceNameConvertsTo19Bytes) {
  const std::string ansi = corvane::ToAnsi("WAN 微型端口 (PPTP)");
  EXPECT_EQ(ansi.size(), 19u);
  EXPECT_EQ(corvane::FromAnsi(ansi), "WAN 微型端口 (PPTP)");
}
