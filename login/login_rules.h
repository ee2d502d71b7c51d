// The login window's small rules apart from Windows: the session identifier, the dial state line,
// the stored settings read at start-up, the dial credentials and the free account's wait.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/free_account.h"
#include "system/registry_result.h"

namespace corvane::form1 {

// Year, month, day, hour, minute and second in decimal without leading zeros, joined, followed
// by `random` (in [0, 1)) rounded to seven significant digits, in fixed notation without trailing
// zeros, and never 1 (0.99999994 gives 0.9999999).
[[nodiscard]] std::string MakeSessionId(const LocalTime& now, float random);

// The state line of the dial watch: the state text, and "(n秒)" after it while dialing.
[[nodiscard]] std::string DialStateLine(std::string_view state, int seconds, bool dialing);

// A stored DWORD setting at start-up: "Error" means first run (store `firstRun`, keep `current`);
// otherwise the value read.
struct StoredSetting {
  bool storeFirstRun = false;
  int32_t value = 0;
};
[[nodiscard]] StoredSetting ReadSetting(const RegistryResult& read, int32_t current);

// The mode option a stored mode ticks: true Option2 (mode one, 0), false Option1 (mode two, 1);
// nothing for any other value (the design state stays).
[[nodiscard]] std::optional<bool> ModeOneTickedFor(int32_t mode);
// A check box from a stored 0 or 1; nothing for other values.
[[nodiscard]] std::optional<bool> CheckedFor(int32_t value);

// The text a login box shows: the stored text trimmed, or `fallback` when that is empty.
[[nodiscard]] std::string LoginBoxText(std::string_view stored, std::string_view fallback);

// The password box of a load after a drop that redials at once: the remembered password trimmed,
// or, when nothing was remembered, the dropped session's password as it was typed (kept in memory
// only), or `freePassword` when there is none either.
[[nodiscard]] std::string RedialPasswordBox(std::string_view stored, std::string_view kept,
                                            std::string_view freePassword);

struct DialCredentials {
  std::string user;
  std::string password;
};
// The substitute pair when the account server did not answer and the user is not the free
// account (exact compare); otherwise the typed name and the prefix before the typed password.
[[nodiscard]] DialCredentials ChooseCredentials(std::string_view userBox, std::string_view passwordBox,
                                                std::string_view reachCode, std::string_view freeUser,
                                                std::string_view substituteUser,
                                                std::string_view substitutePassword,
                                                std::string_view passwordPrefix);

// The free account's wait at connect: the user box trimmed is the free name and no more than two
// whole minutes passed since the stamp ("Error" counts as a stamp of 1000).
[[nodiscard]] bool MustWaitBeforeConnect(std::string_view userBox, std::string_view freeUser,
                                         const RegistryResult& stamp, int32_t nowMinutes);

// "ProhibitIpSec" is written when it reads 0 or cannot be read.
[[nodiscard]] bool NeedsProhibitIpSec(const RegistryResult& read);

// A web address: "http://" + host + path.
[[nodiscard]] std::string WebAddress(std::string_view host, std::string_view path);
// The backup server's home page on port 99.
[[nodiscard]] std::string BackupHomePage(std::string_view backupServer);

}  // namespace corvane::form1
