#include "login/server_entries.h"

#include "login/login_texts.h"

namespace corvane::form1 {

std::string UnicomLineName(int n) { return "联通" + std::to_string(n) + "号线路"; }
std::string TelecomLineName(int n) { return "电信" + std::to_string(n) + "号线路"; }

ListEntries BuiltinEntries(const DelayTexts& cncDelay, const DelayTexts& telDelay) {
  ListEntries e;
  for (int i = 0; i < 8; ++i) e[1].push_back(TelecomLineName(i + 1) + telDelay[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 8; ++i) e[0].push_back(UnicomLineName(i + 1) + cncDelay[static_cast<std::size_t>(i)]);
  e[0].push_back(kAutoBuiltin);
  e[1].push_back(kAutoBuiltin);
  return e;
}

ListEntries DownloadedEntries(const ServerList& lists, const DelayTexts& cncDelay, const DelayTexts& telDelay) {
  ListEntries e;
  auto delay = [](const DelayTexts& d, std::size_t k) { return k < d.size() ? d[k] : std::string(); };
  for (std::size_t k = 0; k < lists.cncNames.size(); ++k) {
    const std::string entry = TrimReplyText(lists.cncNames[k]) + delay(cncDelay, k);
    e[0].push_back(entry);
    e[2].push_back(entry);
    e[3].push_back(entry);
  }
  for (std::size_t k = 0; k < lists.telNames.size(); ++k) {
    const std::string entry = TrimReplyText(lists.telNames[k]) + delay(telDelay, k);
    e[1].push_back(entry);
    e[2].push_back(entry);
    e[3].push_back(entry);
  }
  e[0].push_back(kAutoForTelecom);
  e[1].push_back(kAutoForUnicom);
  e[2].push_back(kAutoForGame);
  e[3].push_back(kAutoForAll);
  return e;
}

void UseBuiltinServers(ServerList& lists, const BuiltinServerList& builtin) {
  lists.cncList.assign(builtin.unicom.begin(), builtin.unicom.end());
  lists.telList.assign(builtin.telecom.begin(), builtin.telecom.end());
}

}  // namespace corvane::form1
