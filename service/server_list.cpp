#include "service/server_list.h"

namespace corvane {

namespace {

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(what, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        pos = hit + what.size();
    }
    out.append(text.substr(pos));
    return out;
}

// One carrier's group: its addresses half and its names half, or nothing when the names half is
// missing.
struct Group {
    std::string addresses;
    std::string names;
};

std::optional<Group> SplitGroup(std::string_view group) {
    std::vector<std::string> halves = SplitText(group, '|');
    if (halves.size() < 2) return std::nullopt;
    return Group{std::move(halves[0]), std::move(halves[1])};
}

// 1 to 21 servers, as many names as addresses, and no address that is empty or only blanks (it
// would be probed, chosen and dialled as a server).
bool HoldsServers(const std::vector<std::string>& addresses, const std::vector<std::string>& names) {
    if (addresses.empty() || addresses.size() > kMaxServersPerCarrier || addresses.size() != names.size()) {
        return false;
    }
    for (const std::string& address : addresses) {
        if (TrimReplyText(address).empty()) return false;
    }
    return true;
}

}  // namespace

std::vector<std::string> SplitText(std::string_view text, char sep) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = text.find(sep, pos);
        if (hit == std::string_view::npos) {
            items.emplace_back(text.substr(pos));
            return items;
        }
        items.emplace_back(text.substr(pos, hit - pos));
        pos = hit + 1;
    }
}

std::string TrimBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string TrimReplyText(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

std::optional<ServerList> ReadServerList(std::string_view reply) {
    const std::string text = RemoveAll(reply, "list:");
    const std::vector<std::string> groups = SplitText(text, '#');
    if (groups.size() < 2) return std::nullopt;

    const std::optional<Group> cnc = SplitGroup(groups[0]);
    const std::optional<Group> tel = SplitGroup(groups[1]);
    if (!cnc || !tel) return std::nullopt;

    ServerList list;
    list.cncList = SplitText(cnc->addresses, ',');
    list.cncNames = SplitText(cnc->names, ',');
    list.telList = SplitText(tel->addresses, ',');
    list.telNames = SplitText(tel->names, ',');
    if (!HoldsServers(list.cncList, list.cncNames) || !HoldsServers(list.telList, list.telNames)) {
        return std::nullopt;
    }

    // The combined lists are the joined halves split again, which for two non-empty halves is the
    // Unicom items followed by the Telecom items.
    list.allList = SplitText(cnc->addresses + "," + tel->addresses, ',');
    list.allNames = SplitText(cnc->names + "," + tel->names, ',');
    return list;
}

}  // namespace corvane
