// Module RouteManager: the split-tunnel route installer. Once the connection is up it adds one
// route through the tunnel for every item of the table that the line selector picks, then deletes
// the tunnel's default route, so that only the chosen ranges cross the service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routes/route_platform.h"

namespace corvane::RouteManager {

inline constexpr std::string_view kRoutesOk = "OK";
inline constexpr std::string_view kRoutesFailed = "Failed";
inline constexpr std::string_view kPhonebookEntryName = "qvlx";

// Where the installer takes a table's text from, given the line selector.
using RangeTextSource = std::optional<std::string> (*)(std::string_view lineFile);

// The metric the installer takes on an NT 6.0 or later kernel when the tunnel interface's own
// metric cannot be read.
inline constexpr uint32_t kUnreadInterfaceMetric = 306;

// Whether the kernel is NT 6.0 (Vista) or later, whatever version code it was given.
[[nodiscard]] bool IsNtSixOrLater(const KernelVersion& kernel);

// The metric of every route of one run: 1 below version code 3, 306 from it on. On an NT 6.0 or
// later kernel it is at least the tunnel interface's own metric (kUnreadInterfaceMetric when that
// could not be read): there Windows takes a route's metric as the interface's metric plus the
// route's own preference and refuses a route whose metric lies below the interface's.
[[nodiscard]] uint32_t RouteMetric(int32_t osVersion, bool ntSixOrLater,
                                   std::optional<uint32_t> interfaceMetric);

// The route row for one item's destination and mask (both already converted), or for the
// tunnel's default route with kRouteTypeIndirect.
[[nodiscard]] RouteRow MakeRouteRow(uint32_t destination, uint32_t mask, uint32_t nextHop,
                                    int32_t ifIndex, uint32_t type, uint32_t metric);

// Finds the tunnel interface, adds the routes of the selected table, deletes the tunnel's default
// route and gives "OK". A failed WMI lookup, an empty tunnel address (the projection gave
// nothing) or an item of fewer than three blank-separated fields ends the run at once: the
// phone-book entry "qvlx" is deleted and the result is "Failed"; routes already made stay. A
// refused route creation is passed over as long as one route of the table is in place (made now,
// or there already); when a table was chosen and not one is, the result is "Failed" the same way.
// A refused deletion is no failure. On an NT 6.0 or later kernel the tunnel's default route is
// deleted as the route table holds it.
[[nodiscard]] std::string AddTunnelRoutes(RoutePlatform& platform, RangeTextSource tables);
[[nodiscard]] std::string AddTunnelRoutes(RoutePlatform& platform);

// The program's installer, on Windows' own route table (route_manager_win.cpp).
[[nodiscard]] std::string AddTunnelRoutes();

}  // namespace corvane::RouteManager
