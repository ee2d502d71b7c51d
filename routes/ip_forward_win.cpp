#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstddef>
#include <cstring>

#include "base/late_bound_ip_win.h"
#include "routes/route_platform_win.h"

namespace corvane {

namespace {

// The portable row is the IP Helper's row field for field, so one copy hands it over whole.
static_assert(sizeof(MIB_IPFORWARDROW) == sizeof(RouteRow));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardDest) == offsetof(RouteRow, dwForwardDest));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMask) == offsetof(RouteRow, dwForwardMask));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardPolicy) == offsetof(RouteRow, dwForwardPolicy));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardNextHop) == offsetof(RouteRow, dwForwardNextHop));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardIfIndex) == offsetof(RouteRow, dwForwardIfIndex));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardType) == offsetof(RouteRow, dwForwardType));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardProto) == offsetof(RouteRow, dwForwardProto));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardAge) == offsetof(RouteRow, dwForwardAge));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardNextHopAS) == offsetof(RouteRow, dwForwardNextHopAS));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMetric1) == offsetof(RouteRow, dwForwardMetric1));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMetric2) == offsetof(RouteRow, dwForwardMetric2));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMetric3) == offsetof(RouteRow, dwForwardMetric3));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMetric4) == offsetof(RouteRow, dwForwardMetric4));
static_assert(offsetof(MIB_IPFORWARDROW, dwForwardMetric5) == offsetof(RouteRow, dwForwardMetric5));

MIB_IPFORWARDROW ToForwardRow(const RouteRow& row) {
    MIB_IPFORWARDROW out;
    std::memcpy(&out, &row, sizeof out);
    return out;
}

}  // namespace

uint32_t CreateWindowsRoute(const RouteRow& row) {
    MIB_IPFORWARDROW forward = ToForwardRow(row);
    return late::CreateIpForwardEntry(&forward);
}

uint32_t DeleteWindowsRoute(const RouteRow& row) {
    MIB_IPFORWARDROW forward = ToForwardRow(row);
    return late::DeleteIpForwardEntry(&forward);
}

}  // namespace corvane
