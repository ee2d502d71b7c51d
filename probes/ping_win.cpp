// The Ping module on the real platform.
#include "probes/ping.h"

namespace corvane {

int32_t PingRoundTrip(std::string_view address) { return PingRoundTrip(ProbeSystem(), address); }

int32_t SendEcho(std::string_view address, std::string_view data, IcmpEchoReply& reply) {
  return SendEcho(ProbeSystem(), address, data, reply);
}

bool PingStartSockets() { return PingStartSockets(ProbeSystem()); }

void PingStopSockets() { PingStopSockets(ProbeSystem()); }

}  // namespace corvane
