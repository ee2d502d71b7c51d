// Ping: the round-trip time of one ICMP echo to an IPv4 address.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "probes/echo_reply.h"
#include "probes/probe_platform.h"

namespace corvane {

// Failure value and ceiling of a probe.
inline constexpr int32_t kPingFailed = 9999;

// Probe data, version word and time-out of every echo.
inline constexpr std::string_view kEchoData = "12345";
inline constexpr uint16_t kSocketsVersion = 0x0101;
inline constexpr uint32_t kEchoTimeoutMs = 500;

// Box texts.
inline constexpr std::string_view kSocketsStartFailedText =
    "Windows Sockets for 32 bit Windows environments is not successfully responding.";
inline constexpr std::string_view kSocketsCleanupFailedText = "Windows Sockets error occurred in Cleanup.";

// --- On the real platform (Windows build only; probes/ping_win.cpp) ---

// Milliseconds for one echo to the dotted-decimal address (UTF-8), as EchoResult gives them: 9999
// for no answer, an error reply or a failure. Blocks for up to 500 ms.
[[nodiscard]] int32_t PingRoundTrip(std::string_view address);
// One echo carrying data; fills reply. -1: address rejected (reply untouched); 0: no ICMP handle;
// otherwise the reply's Status.
int32_t SendEcho(std::string_view address, std::string_view data, IcmpEchoReply& reply);
// Starts Windows Sockets 1.1; true when it started.
[[nodiscard]] bool PingStartSockets();
// Releases Windows Sockets; a failed release shows a box.
void PingStopSockets();

// --- The same against a given platform table (portable; probes/ping.cpp) ---

[[nodiscard]] int32_t PingRoundTrip(const ProbePlatform& platform, std::string_view address);
int32_t SendEcho(const ProbePlatform& platform, std::string_view address, std::string_view data,
                 IcmpEchoReply& reply);
[[nodiscard]] bool PingStartSockets(const ProbePlatform& platform);
void PingStopSockets(const ProbePlatform& platform);

// The probe's result from what the echo call gave: the number of replies, and the first reply's
// status and round-trip time. Only a successful reply (status 0) is an answer: its time, at
// least 1 (an answer within the same millisecond) and at most 9999. An error reply (unreachable,
// time-to-live expired and the like) or no reply gives 9999.
[[nodiscard]] int32_t EchoResult(uint32_t replies, uint32_t status, uint32_t roundTripTime);

// --- Texts (portable; probes/ping_texts.cpp) ---

// Rating word for a time in milliseconds.
[[nodiscard]] std::string LatencyRating(int32_t milliseconds);
// "<code> [ <text> ]" for an echo status code.
[[nodiscard]] std::string EchoStatusText(int32_t code);

}  // namespace corvane
