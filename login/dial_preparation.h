// Dial preparation as data: the ticked line option, the lists' texts and positions and the mode
// option turned into the server to dial, the line selector, the user line and the mode.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "login/line_detection.h"
#include "service/server_list.h"
#include "system/config.h"

namespace corvane::form1 {

// What one list control shows: its text and selected position (-1: none).
struct ListChoice {
  std::string text;
  int listIndex = -1;
};

struct DialChoice {
  std::string reachCode;
  LineOption ticked = LineOption::kNone;
  std::array<ListChoice, 4> lists;  // XPCombo1..4
  bool modeOneTicked = false;       // Option2 "模式一"
  std::string userBox;              // text of txtUname, as typed
  std::string freeUser;
  std::string cncip, telip, bestServer;
};

// The values a dial keeps from the previous one when a step finds nothing.
struct DialTarget {
  std::string dialServer;  // strDialServer
  std::string lineFile;    // strLineFile
  int32_t userline = 0;    // strUserline
};

struct DialPlan {
  DialTarget target;
  int32_t intMode = 0;
  int16_t vpnStrategy = 0;  // 2 PPTP first, 4 L2TP first
  bool freeWholeNetwork = false;  // the free account's whole-network line: tell it is void
};

// `previous` is what the last dial left (the redial after a drop relies on it). When neither the
// choice nor the previous dial gives an address, the plan dials `bestServer`; a plan whose
// dialServer is still empty must not be dialled.
[[nodiscard]] DialPlan PrepareDial(const DialChoice& choice, const ServerList& lists,
                                   const BuiltinServerList& builtin, const DialTarget& previous);

// The first `n` characters of a UTF-8 text (whole characters, as the window counts them).
[[nodiscard]] std::string FirstChars(std::string_view utf8, std::size_t n);

}  // namespace corvane::form1
