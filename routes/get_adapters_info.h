// Module GetAdaptersInfo: the tunnel's own address and its interface index, left in the session
// context as strTunnelIP and lngTunnelIfIndex for the route installer.
#pragma once

#include <cstdint>
#include <string_view>

#include "routes/route_platform.h"

namespace corvane::GetAdaptersInfo {

inline constexpr std::string_view kWmiMoniker = "winmgmts:\\\\.\\root\\cimv2";
inline constexpr std::string_view kDefaultRouteQuery =
    "Select * from Win32_IP4RouteTable where Destination='0.0.0.0'";
inline constexpr std::string_view kTunnelNetworkRouteQuery =
    "Select * from Win32_IP4RouteTable where Destination like '172.24.%'";
inline constexpr int32_t kWmiQueryFlags = 48;  // return immediately, forward only

// Reads the connection's PPP IP projection and stores its address in strTunnelIP (empty when
// nothing was filled in).
void GetTunnelAddress(RoutePlatform& platform);

// Calls GetTunnelAddress, then finds the tunnel's interface: through the WMI route table for
// every version code but 0, by walking the adapter list for code 0. lngTunnelIfIndex changes only
// when a row or an adapter is found. False when the WMI query failed: the caller's failure path
// takes it from there.
[[nodiscard]] bool FindTunnelInterface(RoutePlatform& platform);

}  // namespace corvane::GetAdaptersInfo
