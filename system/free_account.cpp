#include "system/free_account.h"

#include <ctime>

#include "system/config.h"

namespace corvane {

namespace {

// Days from 1970-01-01 to the given civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

bool IsFreeUser(std::string_view userName, std::string_view freeUser) { return userName == freeUser; }

bool IsFreeUser(std::string_view userName) { return IsFreeUser(userName, Config().FREE_USER); }

std::int32_t MinutesSince1980(const LocalTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(1980, 1, 1);
  return static_cast<std::int32_t>(days * 1440 + t.hour * 60 + t.minute);
}

LocalTime CurrentLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  LocalTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  return t;
}

std::int32_t CurrentMinutesSince1980() { return MinutesSince1980(CurrentLocalTime()); }

std::int32_t FreeWaitStamp(const RegistryResult& read) {
  const std::int32_t* n = std::get_if<std::int32_t>(&read);
  return n != nullptr ? *n : kMissingFreeWaitStamp;
}

bool FreeAccountMustWait(std::int32_t nowMinutes, std::int32_t stamp) {
  const std::int64_t passed = static_cast<std::int64_t>(nowMinutes) - stamp;
  // A stamp far ahead of the clock was written before the clock was set back: no stamp at all.
  if (passed < -kFreeWaitFutureSlackMinutes) return false;
  return passed <= kFreeWaitMinutes;
}

bool MayAutoRedial(std::string_view userName) { return !IsFreeUser(userName); }

bool MayUseWholeNetworkLine(std::string_view userName) { return !IsFreeUser(userName); }

bool UsesSubstituteCredentials(std::string_view userName, std::string_view reachCode) {
  return reachCode != "115" && !IsFreeUser(userName);
}

bool SendsSessionReports(std::string_view userName) { return !IsFreeUser(userName); }

}  // namespace corvane
