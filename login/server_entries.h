// The entries of the login window's four server lists, as data: from a downloaded server list or
// from the built-in servers, each list ending with its automatic entry.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "login/line_detection.h"
#include "service/server_list.h"
#include "system/config.h"

namespace corvane::form1 {

// Entries of XPCombo1 (Unicom), XPCombo2 (Telecom), XPCombo3 (game) and XPCombo4 (whole network),
// in the order they are appended.
using ListEntries = std::array<std::vector<std::string>, 4>;

// "联通1号线路".."联通8号线路" and "电信1号线路".."电信8号线路", each with its delay text, then
// "由系统自动选择线路" in the first two lists; the game and whole-network lists get nothing.
[[nodiscard]] ListEntries BuiltinEntries(const DelayTexts& cncDelay, const DelayTexts& telDelay);
// One entry per server (trimmed name and delay text): Unicom servers in the first, game and
// whole-network lists, Telecom servers in the second, game and whole-network lists; then the four
// automatic entries.
[[nodiscard]] ListEntries DownloadedEntries(const ServerList& lists, const DelayTexts& cncDelay,
                                            const DelayTexts& telDelay);

// The server arrays the built-in servers give: cncList and telList only (names are not touched).
void UseBuiltinServers(ServerList& lists, const BuiltinServerList& builtin);

// The built-in line names: "联通N号线路" / "电信N号线路" for N = 1..8.
[[nodiscard]] std::string UnicomLineName(int n);
[[nodiscard]] std::string TelecomLineName(int n);

}  // namespace corvane::form1
