#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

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

std::vector<RouteRow> ReadWindowsRouteTable() {
    // The first call gives the size; the table may grow before the next one, which then asks
    // for more again.
    std::vector<DWORD> buffer;
    ULONG size = 0;
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto* table = buffer.empty() ? nullptr : reinterpret_cast<MIB_IPFORWARDTABLE*>(buffer.data());
        const DWORD result = late::GetIpForwardTable(table, &size, FALSE);
        if (result == NO_ERROR && table != nullptr) {
            const std::size_t room =
                (buffer.size() * sizeof(DWORD) - offsetof(MIB_IPFORWARDTABLE, table)) / sizeof(MIB_IPFORWARDROW);
            const std::size_t count = std::min<std::size_t>(table->dwNumEntries, room);
            std::vector<RouteRow> rows(count);
            if (count != 0) std::memcpy(rows.data(), table->table, count * sizeof(RouteRow));
            return rows;
        }
        if (result != ERROR_INSUFFICIENT_BUFFER || size < sizeof(MIB_IPFORWARDTABLE)) {
            return {};
        }
        buffer.assign((size + sizeof(DWORD) - 1) / sizeof(DWORD), 0);
    }
    return {};
}

}  // namespace corvane
