// The shared free account: how it is recognised and the rules the login and session windows apply
// to it. The account is the one user name FREE_USER of the configuration, compared exactly.
#pragma once

#include <cstdint>
#include <string_view>

#include "system/registry_result.h"

namespace corvane {

// A local wall-clock time as the user's computer shows it.
struct LocalTime {
  int year = 1980;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
};

// True when `userName` is exactly the free account's name (case and blanks count; the caller
// trims where its rule says so). The first form takes the name from Config().
[[nodiscard]] bool IsFreeUser(std::string_view userName);
[[nodiscard]] bool IsFreeUser(std::string_view userName, std::string_view freeUser);

// --- The wait between two connections of the free account ---------------------------------------

// The wait stamp "interval" counts minute boundaries since "1980-01-01 00:00:01" local time: the
// whole minutes since 1980-01-01 00:00 with the seconds of the current minute dropped.
[[nodiscard]] std::int32_t MinutesSince1980(const LocalTime& t);
// The same for the computer's clock now.
[[nodiscard]] LocalTime CurrentLocalTime();
[[nodiscard]] std::int32_t CurrentMinutesSince1980();

// A stamp that cannot be read counts as this (which lets the free account connect at once).
inline constexpr std::int32_t kMissingFreeWaitStamp = 1000;
// A new connection is refused until more than this many whole minutes passed since the stamp.
inline constexpr std::int64_t kFreeWaitMinutes = 2;
// A stamp further ahead of the clock than this (the clock was set back since) counts as no stamp.
inline constexpr std::int64_t kFreeWaitFutureSlackMinutes = 5;

// The stamp as the connect command uses it: the read DWORD, or kMissingFreeWaitStamp for "Error"
// or anything else that is not a number.
[[nodiscard]] std::int32_t FreeWaitStamp(const RegistryResult& read);
// True while the free account must still wait: `now` minus `stamp` is not greater than two, and
// the stamp lies no more than kFreeWaitFutureSlackMinutes ahead of `now`.
[[nodiscard]] bool FreeAccountMustWait(std::int32_t nowMinutes, std::int32_t stamp);

inline constexpr std::string_view kFreeWaitNoticeTitle = "无法建立连接";
inline constexpr std::string_view kFreeWaitNoticeText = "免费帐号断线后，需要等待3分钟方可重新连接。";

// --- What the free account may not do --------------------------------------------------------

// Automatic redial: the box "自动重连" is unticked whenever the user box holds the free name.
[[nodiscard]] bool MayAutoRedial(std::string_view userName);
// The whole-network line "全网加速".
[[nodiscard]] bool MayUseWholeNetworkLine(std::string_view userName);
inline constexpr std::string_view kWholeNetworkRefusedText = "全网代理功能仅限会员使用";
inline constexpr std::string_view kWholeNetworkVoidText = "免费用户的该选择将是无效连接";
// The substitute dial credentials: used when the account server did not answer at start-up (reach
// code other than "115") and the user is not the free account.
[[nodiscard]] bool UsesSubstituteCredentials(std::string_view userName, std::string_view reachCode);
// On-line notices, the off-line notice and the accounting report at session end (the off-line
// notice after a route failure goes out for every account).
[[nodiscard]] bool SendsSessionReports(std::string_view userName);
// The limit notice after a drop.
inline constexpr std::string_view kFreeDropNoticeTitle = "免费用户提示";

}  // namespace corvane
