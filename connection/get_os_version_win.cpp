#include <windows.h>

#include <cstring>

#include "connection/get_os_version.h"

namespace corvane::GetOSVersion {

int32_t GetOSVersionCode() {
  OSVERSIONINFOEX info;
  std::memset(&info, 0, sizeof info);
  info.dwOSVersionInfoSize = kOsVersionInfoExSize;
  // The result is not examined: a failed call leaves the zeroes, which read as code 3.
  (void)GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
  return StoreOSVersionCode(info);
}

}  // namespace corvane::GetOSVersion
