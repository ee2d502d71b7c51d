#include "base/lock.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvane {

#ifdef _WIN32

namespace {
CRITICAL_SECTION* Section(unsigned char* storage) { return reinterpret_cast<CRITICAL_SECTION*>(storage); }
}  // namespace

Lock::Lock() {
  static_assert(sizeof section_ >= sizeof(CRITICAL_SECTION) && alignof(void*) >= alignof(CRITICAL_SECTION));
  InitializeCriticalSection(Section(section_));
}
Lock::~Lock() { DeleteCriticalSection(Section(section_)); }
void Lock::lock() { EnterCriticalSection(Section(section_)); }
void Lock::unlock() { LeaveCriticalSection(Section(section_)); }

#else

Lock::Lock() = default;
Lock::~Lock() = default;
void Lock::lock() { mutex_.lock(); }
void Lock::unlock() { mutex_.unlock(); }

#endif

}  // namespace corvane
