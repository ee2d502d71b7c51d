// The route installer's platform on Windows: rasapi32 through the connection engine's binding,
// WMI, iphlpapi, inet_addr of Windows Sockets 2 and a plain message box.
#pragma once

#include "routes/route_platform.h"

namespace corvane {

class WindowsRoutePlatform final : public RoutePlatform {
public:
    std::array<char, 16> ReadPppIpAddress(RasConnHandle connection) override;
    void DeletePhonebookEntry(std::string_view entryName) override;
    WmiRouteAnswer QueryFirstRouteInterface(std::string_view moniker, std::string_view query,
                                            int32_t flags) override;
    AdapterListing ListAdapters() override;
    uint32_t CreateIpForwardEntry(const RouteRow& row) override;
    uint32_t DeleteIpForwardEntry(const RouteRow& row) override;
    std::vector<RouteRow> ReadRouteTable() override;
    std::optional<uint32_t> ReadInterfaceMetric(int32_t ifIndex) override;
    KernelVersion ReadKernelVersion() override;
    uint32_t InetAddr(const char* text) override;
    void ShowMessage(std::string_view text) override;
};

// WMI: the first row's InterfaceIndex of a query on the service a moniker names
// (wmi_route_query_win.cpp).
[[nodiscard]] WmiRouteAnswer QueryWmiFirstInterfaceIndex(std::string_view moniker, std::string_view query,
                                                         int32_t flags);

// The IP Helper's adapter list (adapter_list_win.cpp).
[[nodiscard]] AdapterListing ListWindowsAdapters();

// The IP Helper's route creation and deletion (ip_forward_win.cpp); results as Windows gives them.
[[nodiscard]] uint32_t CreateWindowsRoute(const RouteRow& row);
[[nodiscard]] uint32_t DeleteWindowsRoute(const RouteRow& row);
// The IP Helper's route table (GetIpForwardTable, ip_forward_win.cpp); none when it cannot be read.
[[nodiscard]] std::vector<RouteRow> ReadWindowsRouteTable();

// GetIpInterfaceEntry's Metric for the IPv4 interface, bound at run time
// (interface_metric_win.cpp).
[[nodiscard]] std::optional<uint32_t> ReadWindowsInterfaceMetric(int32_t ifIndex);

}  // namespace corvane
