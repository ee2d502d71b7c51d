#include "connection/get_os_version.h"

#include "connection/session_context.h"

namespace corvane::GetOSVersion {

std::optional<int32_t> OsVersionCode(uint32_t platformId, uint32_t major, uint32_t minor) {
  constexpr uint32_t kWindows9x = 1;
  constexpr uint32_t kWindowsNt = 2;
  if (platformId == kWindows9x) return -1;
  if (platformId != kWindowsNt) return 3;
  if (major == 3 || major == 4) return -1;
  if (major == 5) {
    if (minor <= 2) return static_cast<int32_t>(minor);
    return std::nullopt;
  }
  if (major == 6 && minor <= 1) return 3;
  return std::nullopt;
}

int32_t StoreOSVersionCode(const OSVERSIONINFOEX& info) {
  SessionContext& s = Session();
  if (const auto code = OsVersionCode(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion)) {
    s.intOSVersion = *code;
  }
  return s.intOSVersion;
}

}  // namespace corvane::GetOSVersion
