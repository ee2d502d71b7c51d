// The DNS module on the real platform.
#include "probes/dns.h"

namespace corvane {

std::string HostToAddress(std::string_view name) { return HostToAddress(ProbeSystem(), name); }

std::string AddressToHost(std::string_view address) { return AddressToHost(ProbeSystem(), address); }

void DnsStartSockets() { DnsStartSockets(ProbeSystem()); }

void DnsStopSockets() { DnsStopSockets(ProbeSystem()); }

void DnsShutdown() { DnsShutdown(ProbeSystem()); }

void DnsStartupProbe() { DnsStartupProbe(ProbeSystem()); }

}  // namespace corvane
