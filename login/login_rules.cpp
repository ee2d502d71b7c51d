#include "login/login_rules.h"

#include "base/float_text.h"
#include "service/server_list.h"

namespace corvane::form1 {

namespace {

// The largest text of seven significant digits below 1.
constexpr std::string_view kJustBelowOne = "0.9999999";

// `random` (in [0, 1)) rounded to seven significant digits, in fixed notation without trailing
// zeros: 0.12345679 gives "0.1234568", 2^-24 "0.00000005960464". A value that would round up to
// 1 stays below it.
std::string RandomPartText(float random) {
  const std::string text = SignificantFractionText(random, 7);
  return text == "1" ? std::string(kJustBelowOne) : text;
}

}  // namespace

std::string MakeSessionId(const LocalTime& now, float random) {
  std::string id;
  for (const int part : {now.year, now.month, now.day, now.hour, now.minute, now.second}) {
    id += std::to_string(part);
  }
  id += RandomPartText(random);
  return id;
}

std::string DialStateLine(std::string_view state, int seconds, bool dialing) {
  std::string line(state);
  if (dialing) line += "(" + std::to_string(seconds) + "秒)";
  return line;
}

StoredSetting ReadSetting(const RegistryResult& read, int32_t current) {
  if (IsRegistryError(read)) return {true, current};
  return {false, ResultAsNumber(read)};
}

std::optional<bool> ModeOneTickedFor(int32_t mode) {
  if (mode == 0) return true;
  if (mode == 1) return false;
  return std::nullopt;
}

std::optional<bool> CheckedFor(int32_t value) {
  if (value == 0) return false;
  if (value == 1) return true;
  return std::nullopt;
}

std::string LoginBoxText(std::string_view stored, std::string_view fallback) {
  std::string text = TrimBlanks(stored);
  return text.empty() ? std::string(fallback) : text;
}

std::string RedialPasswordBox(std::string_view stored, std::string_view kept, std::string_view freePassword) {
  std::string text = TrimBlanks(stored);
  if (!text.empty()) return text;
  return std::string(kept.empty() ? freePassword : kept);
}

DialCredentials ChooseCredentials(std::string_view userBox, std::string_view passwordBox, std::string_view reachCode,
                                  std::string_view freeUser, std::string_view substituteUser,
                                  std::string_view substitutePassword, std::string_view passwordPrefix) {
  if (reachCode != "115" && userBox != freeUser) {
    return {std::string(substituteUser), std::string(substitutePassword)};
  }
  return {std::string(userBox), std::string(passwordPrefix) + std::string(passwordBox)};
}

bool MustWaitBeforeConnect(std::string_view userBox, std::string_view freeUser, const RegistryResult& stamp,
                           int32_t nowMinutes) {
  if (TrimBlanks(userBox) != freeUser) return false;
  return FreeAccountMustWait(nowMinutes, FreeWaitStamp(stamp));
}

bool NeedsProhibitIpSec(const RegistryResult& read) {
  if (IsRegistryError(read)) return true;
  const int32_t* n = std::get_if<int32_t>(&read);
  return n != nullptr && *n == 0;
}

std::string WebAddress(std::string_view host, std::string_view path) {
  return "http://" + std::string(host) + std::string(path);
}

std::string BackupHomePage(std::string_view backupServer) {
  return "http://" + std::string(backupServer) + ":99";
}

}  // namespace corvane::form1
