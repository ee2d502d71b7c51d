// The wait of the Windows build ends no earlier than asked by GetTickCount, the clock by which the
// dial-up service's side sees the program's waits (Sleep alone may end a tick early by it).
#include <windows.h>

#include <gtest/gtest.h>

#include "base/sleep.h"

namespace corvane {
namespace {

TEST(SleepWine, NeverEndsBeforeTheTimeByTheTickCount) {
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const DWORD start = GetTickCount();
    SleepAtLeast(100);
    EXPECT_GE(GetTickCount() - start, 100u);
  }
}

}  // namespace
}  // namespace corvane
