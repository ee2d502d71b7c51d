#include "login/dial_preparation.h"

#include <vector>

#include "connection/session_context.h"
#include "login/login_texts.h"
#include "login/server_entries.h"

namespace corvane::form1 {

std::string FirstChars(std::string_view utf8, std::size_t n) {
  std::size_t at = 0;
  for (std::size_t count = 0; at < utf8.size() && count < n; ++count) {
    ++at;
    while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
  }
  return std::string(utf8.substr(0, at));
}

namespace {

// The N of a built-in line name ("联通3号线路" with `name` "联通" gives 3), or 0.
int BuiltinLineNumber(std::string_view text6, bool unicom) {
  for (int n = 1; n <= 8; ++n) {
    if (text6 == (unicom ? UnicomLineName(n) : TelecomLineName(n))) return n;
  }
  return 0;
}

// No server answered at start-up: the lists hold the built-in servers, chosen by their text.
void ChooseBuiltin(const DialChoice& c, const BuiltinServerList& builtin, DialTarget& t) {
  const bool unicom = c.ticked == LineOption::kUnicom;
  const ListChoice& list = c.lists[unicom ? 0 : 1];
  t.lineFile = unicom ? kLineTelecomRanges : kLineUnicomRanges;
  const std::string head = FirstChars(list.text, 6);
  if (head == kAutoBuiltinPrefix) {
    t.dialServer = unicom ? c.cncip : c.telip;
  } else if (const int n = BuiltinLineNumber(head, unicom); n != 0) {
    t.dialServer = (unicom ? builtin.unicom : builtin.telecom)[static_cast<std::size_t>(n - 1)];
  }
  t.userline = unicom ? 0 : 1;
}

// The server of a list: its automatic entry gives `automatic`, a chosen entry the address at its
// position; no selection or a position past the array leaves the server as it was.
void ChooseFromList(const ListChoice& list, const std::string& automatic, const std::vector<std::string>& addresses,
                    std::string& server) {
  if (FirstChars(list.text, 5) == kAutoPrefix) {
    server = automatic;
    return;
  }
  // The built-in lists under a reach code that had a list to fetch (an empty download): their
  // automatic entry picks the carrier's fastest server, as it does when no server answered.
  if (FirstChars(list.text, 6) == kAutoBuiltinPrefix && list.listIndex >= static_cast<int>(addresses.size())) {
    server = automatic;
    return;
  }
  if (list.listIndex >= 0 && static_cast<std::size_t>(list.listIndex) < addresses.size()) {
    server = addresses[static_cast<std::size_t>(list.listIndex)];
  }
}

}  // namespace

DialPlan PrepareDial(const DialChoice& c, const ServerList& lists, const BuiltinServerList& builtin,
                     const DialTarget& previous) {
  DialPlan plan;
  plan.target = previous;
  DialTarget& t = plan.target;
  if (c.reachCode != "115" && c.reachCode != "218") {
    ChooseBuiltin(c, builtin, t);
  } else {
    switch (c.ticked) {
      case LineOption::kUnicom:
        t.lineFile = kLineTelecomRanges;
        ChooseFromList(c.lists[0], c.cncip, lists.cncList, t.dialServer);
        t.userline = 0;
        break;
      case LineOption::kTelecom:
        t.lineFile = kLineUnicomRanges;
        ChooseFromList(c.lists[1], c.telip, lists.telList, t.dialServer);
        t.userline = 1;
        break;
      case LineOption::kAll:
        if (c.userBox != c.freeUser) {
          ChooseFromList(c.lists[3], c.bestServer, lists.allList, t.dialServer);
          t.lineFile = kLineAll;
        } else {
          plan.freeWholeNetwork = true;
          t.lineFile = kLineNone;
        }
        break;
      case LineOption::kGame:
        ChooseFromList(c.lists[2], c.bestServer, lists.allList, t.dialServer);
        t.lineFile = kLineGame;
        t.userline = 2;
        break;
      case LineOption::kNone:
        break;
    }
  }
  // A choice that gave no address (a list left empty by the built-in servers, the free account's
  // refused whole-network line, no dial before): the fastest server. An empty one is never dialled.
  if (t.dialServer.empty()) t.dialServer = c.bestServer;
  plan.intMode = c.modeOneTicked ? 0 : 1;
  plan.vpnStrategy = c.modeOneTicked ? 2 : 4;
  return plan;
}

}  // namespace corvane::form1
