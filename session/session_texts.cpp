#include "session/session_texts.h"

#include <array>

namespace corvane::session {

std::string OnlineTimeText(int32_t seconds) {
  // A negative duration cannot come from the statistics (an unsigned count); show it as 0.
  const int64_t s = seconds < 0 ? 0 : seconds;
  const int64_t days = s / 86400;
  const int64_t hours = s % 86400 / 3600;
  const int64_t minutes = s % 3600 / 60;
  const int64_t rest = s % 60;
  return std::to_string(days) + "天" + std::to_string(hours) + "小时" + std::to_string(minutes) +
         "分" + std::to_string(rest) + "秒";
}

std::string StartDateText(const LocalTime& t) {
  return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
         " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
         std::to_string(t.second);
}

std::string GroupedTotal(uint32_t value, std::string_view separator) {
  if (value == 0) return {};
  const std::string digits = std::to_string(value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

std::string_view ModeText(int32_t intMode) { return intMode == 0 ? kModePublic : kModePrivate; }

int32_t ClampBarRate(int32_t rate) { return rate > kBarFullRate ? kBarFullRate : rate; }

std::optional<int> BarWidth(int32_t clampedRate) {
  if (clampedRate < 0) return std::nullopt;
  return static_cast<int>(static_cast<int64_t>(clampedRate) * kBarFullWidth / kBarFullRate);
}

std::string KbpsText(int32_t clampedRate) {
  return std::to_string(static_cast<int64_t>(clampedRate) * 8 / 1000) + "kbps";
}

std::optional<int> TrayLevel(int32_t totalRate) {
  if (totalRate < 0) return std::nullopt;
  if (totalRate == 0) return 0;
  if (totalRate > 65000) return 14;
  // 1..5000 is level 1, 5001..10000 level 2, ...
  return static_cast<int>((totalRate - 1) / 5000) + 1;
}

std::string_view TrayPictureName(int level) {
  static constexpr std::array<std::string_view, kTrayLevels> kNames = {
      "Image8",  "Image9",  "Image10", "Image11", "Image12", "Image13", "Image23", "Image22",
      "Image21", "Image20", "Image19", "Image18", "Image26", "Image25", "Image24"};
  if (level < 0 || level >= kTrayLevels) return {};
  return kNames[static_cast<size_t>(level)];
}

}  // namespace corvane::session
