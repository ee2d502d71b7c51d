// What the session window shows, computed apart from the window: the on-line time, the start
// moment, the byte totals, the rates as bars and kbps, and the tray picture of a rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/free_account.h"

namespace corvane::session {

// "D天H小时M分S秒" of a duration in whole seconds: 3725 gives "0天1小时2分5秒".
[[nodiscard]] std::string OnlineTimeText(int32_t seconds);

// The start moment as the accounting report carries it, every part unpadded: 2012-09-03 08:05:07
// gives "2012-9-3 8:5:7".
[[nodiscard]] std::string StartDateText(const LocalTime& t);

// A byte total in the form "##,###": groups of three digits joined by `separator`, no leading
// zeros, and the empty text for 0.
[[nodiscard]] std::string GroupedTotal(uint32_t value, std::string_view separator);

// The state texts of Label6.
inline constexpr std::string_view kStateConnected = "Corvo已连接上";
inline constexpr std::string_view kStateDropped = "Corvo已断开";
inline constexpr std::string_view kModePublic = "(公网模式)";   // mode one
inline constexpr std::string_view kModePrivate = "(内网模式)";  // mode two
[[nodiscard]] std::string_view ModeText(int32_t intMode);

// The rate bars: 176 pixels at 80000 bytes per second and more.
inline constexpr int32_t kBarFullRate = 80000;
inline constexpr int kBarFullWidth = 176;
// The rate as the bar and tool tip use it: at most kBarFullRate.
[[nodiscard]] int32_t ClampBarRate(int32_t rate);
// Width of the bar for a clamped rate, rounded down; nothing for a negative rate (the bar keeps
// the width it had).
[[nodiscard]] std::optional<int> BarWidth(int32_t clampedRate);
// "r × 8 / 1000" and "kbps": 40000 gives "320kbps".
[[nodiscard]] std::string KbpsText(int32_t clampedRate);

// The fifteen tray pictures form a ladder: level 0 for a rate of 0, level 1 up to 5000 bytes per
// second, then one level per 5000 up to level 14 above 65000. A negative rate has no level.
inline constexpr int kTrayLevels = 15;
[[nodiscard]] std::optional<int> TrayLevel(int32_t totalRate);

// The window's own names of the pictures of each level (Image8 .. Image24).
[[nodiscard]] std::string_view TrayPictureName(int level);

}  // namespace corvane::session
