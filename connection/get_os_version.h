// The operating-system version code that picks the platform variants of the entry, the tunnel
// interface discovery and the route metric.
#pragma once

#include <cstdint>
#include <optional>

#include "connection/ras_records.h"

namespace corvane::GetOSVersion {

// The code for a platform id and version: -1, 0, 1, 2 or 3; nothing for an NT version that has
// no code (5.3 and up, 6.2 and up, 7 and up).
[[nodiscard]] std::optional<int32_t> OsVersionCode(uint32_t platformId, uint32_t major, uint32_t minor);

// Applies the rule to what the version call left in `info`: stores the code in intOSVersion and
// returns it, or returns intOSVersion unchanged where no code applies.
int32_t StoreOSVersionCode(const OSVERSIONINFOEX& info);

// Asks Windows (GetVersionExA with the zero-filled 156-byte record) and stores the code as above.
// Windows only.
int32_t GetOSVersionCode();

}  // namespace corvane::GetOSVersion
