// The lock and the once-flag of the Windows build (critical sections), between real threads.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "base/lock.h"

namespace corvane {
namespace {

template <typename Body>
struct Together {
  Body* body;
  HANDLE go;

  static DWORD WINAPI Run(void* param) {
    auto* self = static_cast<Together*>(param);
    WaitForSingleObject(self->go, INFINITE);
    (*self->body)();
    return 0;
  }
};

// Starts `count` threads that each run `body` once, all let go at the same moment, and waits for
// them all.
template <typename Body>
void RunTogether(int count, Body body) {
  Together<Body> shared{&body, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  ASSERT_NE(shared.go, nullptr);
  std::vector<HANDLE> threads;
  for (int i = 0; i < count; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, &Together<Body>::Run, &shared, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    threads.push_back(thread);
  }
  SetEvent(shared.go);
  WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
  for (HANDLE thread : threads) CloseHandle(thread);
  CloseHandle(shared.go);
}

TEST(LockWine, NoTwoThreadsHoldItAtOnce) {
  Lock lock;
  int inside = 0;  // plain words: only the lock keeps them whole
  int most = 0;
  long total = 0;
  RunTogether(8, [&] {
    for (int i = 0; i < 20000; ++i) {
      std::lock_guard<Lock> hold(lock);
      ++inside;
      if (inside > most) most = inside;
      total = total + 1;
      --inside;
    }
  });
  EXPECT_EQ(most, 1);
  EXPECT_EQ(total, 8 * 20000);
}

TEST(LockWine, OnceRunsTheFirstCallOnlyAndTheOthersWaitForIt) {
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    OnceFlag flag;
    std::atomic<int> runs{0};
    std::atomic<bool> done{false};
    std::atomic<int> early{0};  // threads whose Once returned before the first call had finished
    RunTogether(8, [&] {
      flag.Once([&] {
        ++runs;
        Sleep(1);  // a first call that takes a while, as loading a DLL does
        done = true;
      });
      if (!done) ++early;
    });
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(early.load(), 0);
  }
}

}  // namespace
}  // namespace corvane
