#include "routes/route_platform_win.h"

#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "connection/ras_api.h"
#include "ui/message_box_win.h"

namespace corvane {

std::array<char, 16> WindowsRoutePlatform::ReadPppIpAddress(RasConnHandle connection) {
    RASPPPIP projection;
    (void)GetPppIpProjection(connection, &projection);
    std::array<char, 16> address{};
    static_assert(sizeof projection.szIpAddress == address.size());
    std::memcpy(address.data(), projection.szIpAddress, address.size());
    return address;
}

void WindowsRoutePlatform::DeletePhonebookEntry(std::string_view entryName) {
    (void)DeleteDialEntry(std::string(entryName));
}

WmiRouteAnswer WindowsRoutePlatform::QueryFirstRouteInterface(std::string_view moniker,
                                                              std::string_view query, int32_t flags) {
    return QueryWmiFirstInterfaceIndex(moniker, query, flags);
}

AdapterListing WindowsRoutePlatform::ListAdapters() {
    return ListWindowsAdapters();
}

uint32_t WindowsRoutePlatform::CreateIpForwardEntry(const RouteRow& row) {
    return CreateWindowsRoute(row);
}

uint32_t WindowsRoutePlatform::DeleteIpForwardEntry(const RouteRow& row) {
    return DeleteWindowsRoute(row);
}

std::vector<RouteRow> WindowsRoutePlatform::ReadRouteTable() {
    return ReadWindowsRouteTable();
}

std::optional<uint32_t> WindowsRoutePlatform::ReadInterfaceMetric(int32_t ifIndex) {
    return ReadWindowsInterfaceMetric(ifIndex);
}

KernelVersion WindowsRoutePlatform::ReadKernelVersion() {
    OSVERSIONINFOA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    // A failed call leaves the zeroes: no NT 6.0 kernel, the metric by the version code alone.
    (void)GetVersionExA(&info);
    return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
}

uint32_t WindowsRoutePlatform::InetAddr(const char* text) {
    return ::inet_addr(text);
}

void WindowsRoutePlatform::ShowMessage(std::string_view text) {
    (void)ui::ShowMessageBox(text, MB_OK);
}

}  // namespace corvane
