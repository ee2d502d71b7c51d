// Line detection: every server measured by one echo, a delay text and grade for each, the fastest
// server of each carrier, and from the two the carrier the user is on. Also which list a line
// option enables and what it stores as "userline".
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::form1 {

// The most servers a carrier may hold (the size of the delay arrays).
inline constexpr std::size_t kDelaySlots = 21;
using DelayTexts = std::array<std::string, kDelaySlots>;

// The grade word of a round-trip time: "差" over 300 ms, "中" over 180, "良" over 100, else "优".
[[nodiscard]] std::string GradeLatency(int32_t milliseconds);
// "(" + time + "ms)" + grade, e.g. "(35ms)优".
[[nodiscard]] std::string DelayText(int32_t milliseconds);
// The text without any "差", "中", "良" or "优".
[[nodiscard]] std::string StripGrade(std::string_view text);

// Milliseconds of one echo to a dotted address, 9999 for no answer.
using RoundTrip = std::function<int32_t(const std::string& address)>;

struct LineDetection {
  DelayTexts cncDelay;
  DelayTexts telDelay;
  std::string cncip;        // fastest Unicom/Netcom server ("" when the list is empty)
  std::string telip;        // fastest Telecom server
  std::string bestServer;   // the faster of the two; Unicom on equal times
  std::string lineFile;     // "\telip.qx" when Unicom is faster or equal, else "\cncip.qx"
};

// Probes every Unicom server, then every Telecom server, in list order (at most 21 of each).
[[nodiscard]] LineDetection DetectLine(const std::vector<std::string>& cncList,
                                       const std::vector<std::string>& telList, const RoundTrip& ping);

// The line options, with their lists XPCombo1..4 at index 0..3.
enum class LineOption { kNone, kUnicom /*Option3*/, kTelecom /*Option4*/, kGame /*Option6*/, kAll /*Option5*/ };

// The list (0 for XPCombo1 .. 3 for XPCombo4) that a ticked option enables.
[[nodiscard]] std::optional<int> ListOfOption(LineOption option);
// The "userline" code an applied option stores: 0, 1, 2; nothing for the whole-network line.
[[nodiscard]] std::optional<int32_t> StoredCodeOfOption(LineOption option);
// The option ticked by the program for a user line: 0 Unicom, 1 Telecom, anything else game.
[[nodiscard]] LineOption OptionOfUserLine(int32_t userline);
// The option the free account is sent back to after its refused whole-network click: 0, 1, 2 as
// above; any other value ticks nothing (the whole-network option stays ticked).
[[nodiscard]] LineOption FallbackOfUserLine(int32_t userline);

// The first-run guess from the detected line selector: 1 Telecom for "\cncip.qx", 0 for the rest.
struct FirstRunGuess {
  int32_t userline = 0;
  const char* title = nullptr;
  const char* text = nullptr;
};
[[nodiscard]] FirstRunGuess GuessUserLine(std::string_view lineFile);

}  // namespace corvane::form1
