#include "routes/route_manager.h"

#include <algorithm>
#include <vector>

#include "connection/session_context.h"
#include "routes/dotted_quad.h"
#include "routes/get_adapters_info.h"
#include "routes/range_tables.h"

namespace corvane::RouteManager {

namespace {

constexpr uint32_t kAllBits = 0xFFFFFFFFu;

// The item's fields at single blanks: field 0 the destination, field 2 the mask; field 1 (the
// word "mask") and any field after the third are not read. False for fewer than three fields.
[[nodiscard]] bool SplitItem(std::string_view item, std::string_view& destination,
                             std::string_view& mask) {
    std::size_t first = item.find(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    std::size_t second = item.find(' ', first + 1);
    if (second == std::string_view::npos) {
        return false;
    }
    std::size_t third = item.find(' ', second + 1);
    destination = item.substr(0, first);
    mask = item.substr(second + 1, third == std::string_view::npos ? third : third - second - 1);
    return true;
}

// inet_addr of a part of a text: a well-formed dotted quad read here, anything else by the
// platform; `scratch` keeps the NUL-terminated copy between calls.
uint32_t Convert(RoutePlatform& platform, std::string_view text, std::string& scratch) {
    if (const std::optional<uint32_t> quad = routes::ParseDottedQuad(text)) return *quad;
    scratch.assign(text);
    return platform.InetAddr(scratch.c_str());
}

[[nodiscard]] std::string Fail(RoutePlatform& platform) {
    platform.DeletePhonebookEntry(kPhonebookEntryName);
    return std::string(kRoutesFailed);
}

}  // namespace

bool IsNtSixOrLater(const KernelVersion& kernel) {
    constexpr uint32_t kWindowsNt = 2;
    return kernel.platformId == kWindowsNt && kernel.major >= 6;
}

uint32_t RouteMetric(int32_t osVersion, bool ntSixOrLater, std::optional<uint32_t> interfaceMetric) {
    const uint32_t metric = osVersion < 3 ? 1 : 306;
    if (!ntSixOrLater) {
        return metric;
    }
    return std::max(metric, interfaceMetric.value_or(kUnreadInterfaceMetric));
}

RouteRow MakeRouteRow(uint32_t destination, uint32_t mask, uint32_t nextHop, int32_t ifIndex,
                      uint32_t type, uint32_t metric) {
    RouteRow row{};
    row.dwForwardDest = destination;
    row.dwForwardMask = mask;
    row.dwForwardPolicy = 0;
    row.dwForwardNextHop = nextHop;
    row.dwForwardIfIndex = static_cast<uint32_t>(ifIndex);
    row.dwForwardType = type;
    row.dwForwardProto = kRouteProtoNetMgmt;
    row.dwForwardAge = 0;
    row.dwForwardNextHopAS = 0;
    row.dwForwardMetric1 = metric;
    row.dwForwardMetric2 = kAllBits;
    row.dwForwardMetric3 = kAllBits;
    row.dwForwardMetric4 = kAllBits;
    row.dwForwardMetric5 = kAllBits;
    return row;
}

namespace {

// What one run hands to the route table, worked out before the first route is made.
struct RoutePlan {
    std::vector<RouteRow> creations;  // in table order
    bool malformed = false;           // an item after the last creation has too few fields
    RouteRow defaultRoute{};          // the tunnel's default route, to delete
};

RoutePlan PlanRoutes(RoutePlatform& platform, const std::optional<std::string>& table, uint32_t metric) {
    const SessionContext& session = Session();
    std::string scratch;
    const uint32_t nextHop = Convert(platform, session.strTunnelIP, scratch);
    RoutePlan plan;
    if (table) {
        plan.creations.reserve(std::count(table->begin(), table->end(), '|') + 1);
        std::string_view rest = *table;
        while (true) {
            std::size_t bar = rest.find('|');
            std::string_view destination;
            std::string_view mask;
            if (!SplitItem(rest.substr(0, bar), destination, mask)) {
                plan.malformed = true;
                return plan;
            }
            uint32_t destinationAddress = Convert(platform, destination, scratch);
            uint32_t maskAddress = Convert(platform, mask, scratch);
            plan.creations.push_back(MakeRouteRow(destinationAddress, maskAddress, nextHop,
                                                  session.lngTunnelIfIndex, kRouteTypeDirect, metric));
            if (bar == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(bar + 1);
        }
    }
    const uint32_t any = Convert(platform, "0.0.0.0", scratch);
    plan.defaultRoute = MakeRouteRow(any, any, nextHop, session.lngTunnelIfIndex, kRouteTypeIndirect, metric);
    return plan;
}

// The metric of this run's routes, for the interface the lookup left.
uint32_t ChooseMetric(RoutePlatform& platform, bool ntSix) {
    const SessionContext& session = Session();
    const std::optional<uint32_t> interfaceMetric =
        ntSix ? platform.ReadInterfaceMetric(session.lngTunnelIfIndex) : std::nullopt;
    return RouteMetric(session.intOSVersion, ntSix, interfaceMetric);
}

// Deletes the tunnel's default route. The IP Helper of NT 6.0 and later deletes a route only when
// the row it is given matches the one it holds, and it holds a point-to-point link's default
// route on-link (type direct, no other next hop) or otherwise unlike the row built here (another
// metric or protocol): there each row of the table with destination and mask 0 on the tunnel's
// interface is deleted as the table gives it. Where the table holds none, and on older kernels,
// the built row is deleted. The results are not examined: when there is no such route, nothing
// happens.
void DeleteDefaultRoute(RoutePlatform& platform, bool ntSix, const RouteRow& built) {
    bool deleted = false;
    if (ntSix) {
        for (const RouteRow& row : platform.ReadRouteTable()) {
            if (row.dwForwardDest == 0 && row.dwForwardMask == 0 && row.dwForwardIfIndex == built.dwForwardIfIndex) {
                (void)platform.DeleteIpForwardEntry(row);
                deleted = true;
            }
        }
    }
    if (!deleted) {
        (void)platform.DeleteIpForwardEntry(built);
    }
}

}  // namespace

std::string AddTunnelRoutes(RoutePlatform& platform, RangeTextSource tables) {
    if (!GetAdaptersInfo::FindTunnelInterface(platform)) {
        return Fail(platform);
    }
    // Without the tunnel's own address every row would have an unusable next hop.
    if (Session().strTunnelIP.empty()) {
        return Fail(platform);
    }
    const bool ntSix = IsNtSixOrLater(platform.ReadKernelVersion());
    const RoutePlan plan = PlanRoutes(platform, tables(Session().strLineFile), ChooseMetric(platform, ntSix));
    // A route the platform refuses (the interface or next hop is unusable) is passed over; one
    // that exists already is in place all the same. Those made before a malformed item stay.
    bool anyInPlace = false;
    for (const RouteRow& row : plan.creations) {
        const uint32_t result = platform.CreateIpForwardEntry(row);
        anyInPlace = anyInPlace || result == 0 || result == kErrorObjectAlreadyExists;
    }
    if (plan.malformed || (!plan.creations.empty() && !anyInPlace)) {
        return Fail(platform);
    }
    DeleteDefaultRoute(platform, ntSix, plan.defaultRoute);
    return std::string(kRoutesOk);
}

std::string AddTunnelRoutes(RoutePlatform& platform) {
    return AddTunnelRoutes(platform, RangeTextForLine);
}

}  // namespace corvane::RouteManager
