// The tunnel interface's own metric, from GetIpInterfaceEntry. The function came with NT 6.0, so
// it is looked up at run time and the program still starts on XP and 2000.
#include <winsock2.h>
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "base/late_bound_win.h"
#include "routes/route_platform_win.h"

namespace corvane {

namespace {

// MIB_IPINTERFACE_ROW of the 32-bit program: only the fields set and read here carry names.
struct IpInterfaceRow {
    uint16_t Family;
    uint8_t beforeLuid[6];
    uint64_t InterfaceLuid;
    uint32_t InterfaceIndex;
    uint8_t beforeMetric[128];
    uint32_t Metric;
    uint8_t afterMetric[16];
};
static_assert(sizeof(IpInterfaceRow) == 168);
static_assert(offsetof(IpInterfaceRow, InterfaceLuid) == 8);
static_assert(offsetof(IpInterfaceRow, InterfaceIndex) == 16);
static_assert(offsetof(IpInterfaceRow, Metric) == 148);

using GetIpInterfaceEntryFn = DWORD(WINAPI*)(IpInterfaceRow*);

}  // namespace

std::optional<uint32_t> ReadWindowsInterfaceMetric(int32_t ifIndex) {
    // Windows Vista and later only: bound here, from the system folder.
    HMODULE iphlpapi = late::LoadSystemLibrary("iphlpapi.dll");
    if (!iphlpapi) {
        return std::nullopt;
    }
    auto getEntry = reinterpret_cast<GetIpInterfaceEntryFn>(
        reinterpret_cast<void*>(GetProcAddress(iphlpapi, "GetIpInterfaceEntry")));
    if (!getEntry) {
        return std::nullopt;
    }
    IpInterfaceRow row;
    std::memset(&row, 0, sizeof row);
    row.Family = AF_INET;
    row.InterfaceIndex = static_cast<uint32_t>(ifIndex);
    if (getEntry(&row) != NO_ERROR) {
        return std::nullopt;
    }
    return row.Metric;
}

}  // namespace corvane
