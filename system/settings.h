// What the client keeps between runs: its registry key, each value's name, type and first-run
// value. The values are read and written at the moments the windows choose, always through the
// registry operations of system/registry.h; there is no settings object in memory.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// The client's key, created by the start-up when "ulogname" cannot be read.
inline constexpr std::string_view kClientKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QVLX";

// REG_SZ: user name of the last successful connection; first run: empty text.
inline constexpr std::string_view kValueUserName = "ulogname";
// The remembered password, kept protected (system/protected_password.h); first run: empty text.
inline constexpr std::string_view kValuePassword = "upwd";
// REG_DWORD: view of the login window, 1 detailed, 0 compact.
inline constexpr std::string_view kValueAdvance = "advance";
// REG_DWORD: connection mode, 0 mode one (PPTP first), 1 mode two (L2TP first).
inline constexpr std::string_view kValueMode = "mode";
// REG_DWORD: remember the password, 1 yes, 0 no.
inline constexpr std::string_view kValueRememberPassword = "rempwd";
// REG_DWORD: automatic redial after a drop, 1 yes, 0 no.
inline constexpr std::string_view kValueRedial = "redial";
// REG_DWORD: the user's own line, 0 Unicom/Netcom, 1 Telecom, 2 game proxy; guessed on first run.
inline constexpr std::string_view kValueUserLine = "userline";
// REG_DWORD: end of the free account's last connection, minutes since 1980 (system/free_account.h).
inline constexpr std::string_view kValueFreeWaitStamp = "interval";

// What the start-up stores when a value reads "Error" (first run).
inline constexpr std::string_view kFirstRunUserName = "";
inline constexpr std::string_view kFirstRunPassword = "";
inline constexpr std::int32_t kFirstRunAdvance = 1;
inline constexpr std::int32_t kFirstRunMode = 1;
inline constexpr std::int32_t kFirstRunRememberPassword = 1;
inline constexpr std::int32_t kFirstRunRedial = 0;

// The platform's switch that turns off the automatic IPsec policy of L2TP connections; the
// start-up writes 1 when it reads 0 or "Error", never 0.
inline constexpr std::string_view kRasManParametersKey =
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\RasMan\\Parameters";
inline constexpr std::string_view kValueProhibitIpSec = "ProhibitIpSec";
inline constexpr std::int32_t kProhibitIpSecOn = 1;

}  // namespace corvane
