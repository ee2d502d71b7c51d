#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstring>

#include "routes/route_platform_win.h"

namespace corvane {

namespace {

static_assert(sizeof(MIB_IPFORWARDROW) == sizeof(RouteRow));

MIB_IPFORWARDROW ToForwardRow(const RouteRow& row) {
    MIB_IPFORWARDROW out;
    std::memset(&out, 0, sizeof out);
    out.dwForwardDest = row.dwForwardDest;
    out.dwForwardMask = row.dwForwardMask;
    out.dwForwardPolicy = row.dwForwardPolicy;
    out.dwForwardNextHop = row.dwForwardNextHop;
    out.dwForwardIfIndex = row.dwForwardIfIndex;
    out.dwForwardType = row.dwForwardType;
    out.dwForwardProto = row.dwForwardProto;
    out.dwForwardAge = row.dwForwardAge;
    out.dwForwardNextHopAS = row.dwForwardNextHopAS;
    out.dwForwardMetric1 = row.dwForwardMetric1;
    out.dwForwardMetric2 = row.dwForwardMetric2;
    out.dwForwardMetric3 = row.dwForwardMetric3;
    out.dwForwardMetric4 = row.dwForwardMetric4;
    out.dwForwardMetric5 = row.dwForwardMetric5;
    return out;
}

}  // namespace

uint32_t CreateWindowsRoute(const RouteRow& row) {
    MIB_IPFORWARDROW forward = ToForwardRow(row);
    return ::CreateIpForwardEntry(&forward);
}

uint32_t DeleteWindowsRoute(const RouteRow& row) {
    MIB_IPFORWARDROW forward = ToForwardRow(row);
    return ::DeleteIpForwardEntry(&forward);
}

}  // namespace corvane
