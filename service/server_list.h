// The server-list reply of "serverlistnew.asp", read into the two carriers' addresses and names.
//
// The reply reads "list:", the Unicom group, "#", the Telecom group; each group is a list of
// addresses, "|", and a list of names; items are separated by ",". Name k of a group belongs to
// address k of the same group.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The most servers one carrier may hold: the line detection keeps 21 delay texts per carrier.
inline constexpr std::size_t kMaxServersPerCarrier = 21;

struct ServerList {
    std::vector<std::string> cncList;   // Unicom/Netcom addresses, as they stand
    std::vector<std::string> telList;   // Telecom addresses
    std::vector<std::string> cncNames;  // display names, untrimmed (TrimReplyText when shown)
    std::vector<std::string> telNames;
    std::vector<std::string> allList;   // cncList followed by telList
    std::vector<std::string> allNames;  // cncNames followed by telNames
};

// Reads a server-list reply. Every "list:" is dropped wherever it stands; whatever follows the
// second group, or the second half of a group, is ignored; empty items are kept as empty texts.
//
// A reply that is not well formed gives nothing, and the caller falls back to the built-in servers
// as it does for an empty reply: the positions of the game and whole-network lists only match
// allList/allNames when both groups are there, each with 1 to 21 servers and as many names as
// addresses. So: fewer than two groups, a group without its names half, names and addresses that
// differ in number, a group with no server, a group of more than 21 servers, or an address that
// is empty or only blanks, tabs and line ends give nothing.
[[nodiscard]] std::optional<ServerList> ReadServerList(std::string_view reply);

// Splits at every `sep`. An empty text gives no item at all; otherwise empty items are kept
// ("a,,b" gives three items, "a," two).
[[nodiscard]] std::vector<std::string> SplitText(std::string_view text, char sep);

// Leading and trailing blanks removed (the login boxes and the free account's name).
[[nodiscard]] std::string TrimBlanks(std::string_view text);

// A reply's text as the windows show it (a server's name, the remaining hours): leading and
// trailing blanks, tabs, carriage returns and line feeds removed.
[[nodiscard]] std::string TrimReplyText(std::string_view text);

}  // namespace corvane
