#include "base/sleep.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#include <thread>
#endif

namespace corvane {

#ifdef _WIN32

void SleepAtLeast(uint32_t milliseconds) {
  const DWORD start = GetTickCount();
  for (DWORD elapsed = 0; elapsed < milliseconds; elapsed = GetTickCount() - start) {
    Sleep(milliseconds - elapsed);
  }
}

#else

// The steady clock's wait never ends early.
void SleepAtLeast(uint32_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

#endif

}  // namespace corvane
