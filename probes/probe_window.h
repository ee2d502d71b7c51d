// The probe window's rules, apart from the window: which address each of the four sites is
// measured at, and how a measurement is shown.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "system/config.h"
#include "ui/geometry.h"

namespace corvane {

inline constexpr int kProbeSiteCount = 4;

// The name lookup (HostToAddress: empty text on failure) and the echo probe (PingRoundTrip:
// milliseconds, 9999 on failure), passed in so that tests can count and fake them.
using HostLookup = std::function<std::string(const std::string& host)>;
using EchoProbe = std::function<int32_t(const std::string& address)>;

// What the window holds while it is open.
struct ProbeWindowData {
  std::array<std::string, kProbeSiteCount> addresses;  // set by the load
  std::array<int32_t, kProbeSiteCount> results{};      // set by each start
};

// The address of one site: the fallback when the first lookup fails, else the result of a
// second lookup, used as it comes (also when that one is empty).
[[nodiscard]] std::string ResolveProbeSite(const ProbeSite& site, const HostLookup& lookup);

// The load: every site in order.
void LoadProbeAddresses(ProbeWindowData& data,
                        const std::array<ProbeSite, kProbeSiteCount>& sites,
                        const HostLookup& lookup);

// A start: all four probes in order, before anything is shown; returns the four label texts.
[[nodiscard]] std::array<std::string, kProbeSiteCount> MeasureProbeSites(ProbeWindowData& data,
                                                                         const EchoProbe& probe);

// Form4's caption (not shown on the window), size and the places of its controls in twips.
namespace form4 {
inline constexpr const char* kCaption = "Form4";
inline constexpr ui::TwipsRect kWindow{0, 0, 5745, 4320};
inline constexpr ui::TwipsRect kLabel9{330, 3000, 885, 255};
inline constexpr ui::TwipsRect kLabel19{1200, 3000, 1575, 255};
inline constexpr ui::TwipsRect kLabel1{2760, 3000, 885, 255};
inline constexpr ui::TwipsRect kLabel2{3600, 3000, 1815, 255};
inline constexpr ui::TwipsRect kLabel3{330, 3340, 885, 255};
inline constexpr ui::TwipsRect kLabel4{1200, 3345, 1575, 255};
inline constexpr ui::TwipsRect kLabel5{2760, 3340, 885, 255};
inline constexpr ui::TwipsRect kLabel6{3600, 3345, 1815, 255};
inline constexpr ui::TwipsRect kImage1{1200, 3855, 1095, 315};  // start
inline constexpr ui::TwipsRect kImage2{3360, 3860, 1095, 315};  // close
inline constexpr const char* kSite1Caption = "测速点1：";
inline constexpr const char* kSite2Caption = "测速点2：";
inline constexpr const char* kSite3Caption = "测速点3：";
inline constexpr const char* kSite4Caption = "测速点4：";
}  // namespace form4

// A result as the window shows it: the milliseconds in decimal and "ms", e.g. "37ms".
[[nodiscard]] std::string LatencyText(int32_t milliseconds);

}  // namespace corvane
