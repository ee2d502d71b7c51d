// DNS: host name to the dotted text of its first address, and the routines around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "probes/probe_platform.h"

namespace corvane {

// Failure texts of AddressToHost.
inline constexpr std::string_view kAddressInvalidText = "地址非法";
inline constexpr std::string_view kAddressUnresolvedText = "此地址无法解析";

// --- On the real platform (Windows build only; probes/dns_win.cpp) ---

// The first address of the host (name in UTF-8) as "a.b.c.d", or the empty text when the lookup
// fails. Blocks for as long as the resolver takes. Shows no message.
[[nodiscard]] std::string HostToAddress(std::string_view name);
// The host name of a dotted address, or "地址非法" / "此地址无法解析".
[[nodiscard]] std::string AddressToHost(std::string_view address);
// Starts Windows Sockets 1.1 and checks it; a failed check shows a box and ends the program.
void DnsStartSockets();
// Releases Windows Sockets; a failed release shows a box and ends the program.
void DnsStopSockets();
void DnsShutdown();
void DnsStartupProbe();

// --- The same against a given platform table (portable; probes/dns.cpp) ---

[[nodiscard]] std::string HostToAddress(const ProbePlatform& platform, std::string_view name);
[[nodiscard]] std::string AddressToHost(const ProbePlatform& platform, std::string_view address);
void DnsStartSockets(const ProbePlatform& platform);
void DnsStopSockets(const ProbePlatform& platform);
void DnsShutdown(const ProbePlatform& platform);
void DnsStartupProbe(const ProbePlatform& platform);

// Bytes of an address as unsigned decimals joined by "."; the empty text for no bytes.
[[nodiscard]] std::string DottedAddress(const uint8_t* bytes, size_t count);

// A host name read from the resolver's record: at most kHostNameLimit bytes, cut at the first NUL.
inline constexpr size_t kHostNameLimit = 50;
[[nodiscard]] std::string CopyHostName(const char* name);

// The lowest 8 bits of value.
[[nodiscard]] int32_t LowByte(int32_t value);
// value as a 16-bit integer, divided by 256 (remainder dropped), then its lowest 8 bits.
[[nodiscard]] int32_t HighByte(int32_t value);

}  // namespace corvane
