// A short lock between two threads, for the few values they share (the session context's texts,
// a DLL bound once). On Windows a critical section, which every Windows from XP on has. The program
// is built with the C++ runtime's Windows threads (the POSIX ones' library calls functions of Vista
// and later), which have no std::mutex, and whose std::call_once neither locks nor makes a second
// thread wait. Natively a std::mutex, so that the tests under ThreadSanitizer see the hand-off.
//
//   Lock lock;
//   std::lock_guard<Lock> hold(lock);   // held until `hold` goes out of scope
//
// A thread that holds the lock must not take it again.
#pragma once

#include <mutex>  // std::lock_guard, which works with any type that has lock() and unlock()

namespace corvane {

class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void lock();
  void unlock();

 private:
#ifdef _WIN32
  // A CRITICAL_SECTION, kept opaque so that <windows.h> stays out of the portable headers.
  alignas(void*) unsigned char section_[4 * sizeof(void*) + 8];
#else
  std::mutex mutex_;
#endif
};

// Runs `first` once, on the first call of Once() on this flag; a second thread that calls it
// meanwhile waits until `first` has run.
class OnceFlag {
 public:
  template <typename Fn>
  void Once(Fn&& first) {
    std::lock_guard<Lock> hold(lock_);
    if (done_) return;
    first();
    done_ = true;
  }

 private:
  Lock lock_;
  bool done_ = false;
};

}  // namespace corvane
