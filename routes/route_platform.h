// What the route installer and the tunnel lookup ask of Windows, behind one interface: the
// program's implementation calls rasapi32, WMI, iphlpapi, Windows Sockets and user32
// (route_platform_win.cpp); the tests put a fake route table behind it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "connection/session_context.h"

namespace corvane {

// The IP Helper's route row (MIB_IPFORWARDROW): fourteen 32-bit fields, addresses in network
// byte order.
struct RouteRow {
    uint32_t dwForwardDest;
    uint32_t dwForwardMask;
    uint32_t dwForwardPolicy;
    uint32_t dwForwardNextHop;
    uint32_t dwForwardIfIndex;
    uint32_t dwForwardType;
    uint32_t dwForwardProto;
    uint32_t dwForwardAge;
    uint32_t dwForwardNextHopAS;
    uint32_t dwForwardMetric1;
    uint32_t dwForwardMetric2;
    uint32_t dwForwardMetric3;
    uint32_t dwForwardMetric4;
    uint32_t dwForwardMetric5;

    bool operator==(const RouteRow&) const = default;
};
static_assert(sizeof(RouteRow) == 56);
static_assert(offsetof(RouteRow, dwForwardIfIndex) == 16);
static_assert(offsetof(RouteRow, dwForwardMetric1) == 36);
static_assert(offsetof(RouteRow, dwForwardMetric5) == 52);

inline constexpr uint32_t kRouteTypeDirect = 3;    // MIB_IPROUTE_TYPE_DIRECT
inline constexpr uint32_t kRouteTypeIndirect = 4;  // MIB_IPROUTE_TYPE_INDIRECT
inline constexpr uint32_t kRouteProtoNetMgmt = 3;  // MIB_IPPROTO_NETMGMT

// What a WMI route query gave.
struct WmiRouteAnswer {
    enum class Outcome {
        Failed,  // the service could not be bound, the query failed, or the row was unreadable
        NoRow,   // the query returned nothing
        Row,     // interfaceIndex holds the first row's InterfaceIndex
    };
    Outcome outcome = Outcome::Failed;
    int32_t interfaceIndex = 0;
};

// One adapter of the IP Helper's list, with what the tunnel lookup reads of it.
struct AdapterEntry {
    uint32_t index = 0;                // IP_ADAPTER_INFO.Index
    std::array<char, 16> address{};    // IpAddressList.IpAddress.String, as Windows left it
};

// The adapter listing: the two GetAdaptersInfo calls and the records of the second.
struct AdapterListing {
    uint32_t sizingResult = 0;   // the call with no buffer: 0 or 111 lets the listing go on
    uint32_t listingResult = 0;  // the call with the buffer, when it was made
    std::vector<AdapterEntry> adapters;  // in list order, when the listing gave 0
};

inline constexpr uint32_t kErrorBufferOverflow = 111;  // ERROR_BUFFER_OVERFLOW
inline constexpr uint32_t kErrorObjectAlreadyExists = 5010;  // ERROR_OBJECT_ALREADY_EXISTS

// The kernel's own version, as GetVersionExA gives it (the program's manifest declares every
// Windows up to 11, so Windows 8 and later report what they are).
struct KernelVersion {
    uint32_t platformId = 0;  // 1 Windows 9x, 2 NT
    uint32_t major = 0;
    uint32_t minor = 0;
};

class RoutePlatform {
public:
    virtual ~RoutePlatform() = default;

    // rasapi32: szIpAddress of the connection's PPP IP projection, read into a zero-filled record
    // (so all NULs when nothing was filled). The call's result is not examined.
    virtual std::array<char, 16> ReadPppIpAddress(RasConnHandle connection) = 0;
    // rasapi32: deletes an entry of the default phone book; the result is not examined.
    virtual void DeletePhonebookEntry(std::string_view entryName) = 0;

    // WMI: binds the moniker, runs the query with ExecQuery and the flags, and reads the
    // InterfaceIndex of the first row only.
    virtual WmiRouteAnswer QueryFirstRouteInterface(std::string_view moniker, std::string_view query,
                                                    int32_t flags) = 0;

    // iphlpapi. Sizing call first; the second call only when the first gave 0 or 111.
    virtual AdapterListing ListAdapters() = 0;
    virtual uint32_t CreateIpForwardEntry(const RouteRow& row) = 0;
    // iphlpapi of NT 6.0 and later, bound at run time: the Metric of the IPv4 interface with this
    // index (GetIpInterfaceEntry), or nothing when the function is missing or the call fails.
    virtual std::optional<uint32_t> ReadInterfaceMetric(int32_t ifIndex) = 0;
    virtual uint32_t DeleteIpForwardEntry(const RouteRow& row) = 0;
    // iphlpapi: every row of the IPv4 route table as GetIpForwardTable gives it, in its order;
    // none when the table cannot be read.
    virtual std::vector<RouteRow> ReadRouteTable() = 0;

    // Windows Sockets: inet_addr of a NUL-terminated ANSI text (0xFFFFFFFF for no address).
    virtual uint32_t InetAddr(const char* text) = 0;

    // kernel32: the kernel's version (GetVersionExA).
    virtual KernelVersion ReadKernelVersion() = 0;

    // A plain message box with an OK button and the program's title; returns when it is closed.
    virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace corvane
