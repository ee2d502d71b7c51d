// GoogleTest's Notification for the Windows test programs, which the build puts before every
// source of theirs (-include). The program is built with the C++ runtime's Windows threads, which
// have no std::mutex or std::condition_variable, and GoogleTest's own Notification (with which it
// starts its threads) is made of them; its locks and thread-local values on Windows are its own,
// over the system's, and need nothing of the sort.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace testing::internal
