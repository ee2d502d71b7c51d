// Statistics record of an open dial-up connection, as rasapi32 fills it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

struct RAS_STATS {
  uint32_t dwSize;
  uint32_t dwBytesXmited;
  uint32_t dwBytesRcved;
  uint32_t dwFramesXmited;
  uint32_t dwFramesRcved;
  uint32_t dwCrcErr;
  uint32_t dwTimeoutErr;
  uint32_t dwAlignmentErr;
  uint32_t dwHardwareOverrunErr;
  uint32_t dwFramingErr;
  uint32_t dwBufferOverrunErr;
  uint32_t dwCompressionRatioIn;
  uint32_t dwCompressionRatioOut;
  uint32_t dwBps;
  uint32_t dwConnectDuration;  // milliseconds
};
inline constexpr uint32_t kRasStatsSize = 60;
static_assert(sizeof(RAS_STATS) == kRasStatsSize);
static_assert(offsetof(RAS_STATS, dwBytesXmited) == 4);
static_assert(offsetof(RAS_STATS, dwBytesRcved) == 8);
static_assert(offsetof(RAS_STATS, dwConnectDuration) == 56);

}  // namespace corvane
