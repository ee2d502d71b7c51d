// Runs the tunnel lookup, or the whole route installer, against the real platform under Wine and
// prints what it left in the session context, for test_tunnel_interface.py.
//
//   routes_lookup_probe find <start index>       FindTunnelInterface
//   routes_lookup_probe install <line selector>  AddTunnelRoutes
//   routes_lookup_probe defaults -                the route table's default routes, as the
//                                                 installer reads them on NT 6.0 and later
//
// It first writes the entry "qvlx" and dials it, so that the dial-up service (the substitute, with
// the scenario the test gives it) has a connection whose projection names the tunnel address.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "connection/get_os_version.h"
#include "connection/ras_api.h"
#include "connection/ras_api_win.h"
#include "connection/session_context.h"
#include "routes/get_adapters_info.h"
#include "routes/route_manager.h"
#include "routes/route_platform_win.h"

namespace {

using namespace corvane;

std::atomic<uint32_t> g_lastState{0xFFFFFFFF};
std::atomic<uint32_t> g_dialError{0};

void OnDialEvent(uint32_t, uint32_t state, uint32_t error) {
    g_dialError = error;
    g_lastState = state;
}

// Writes a bare entry "qvlx", dials it and waits (polling, with a deadline) until it is up.
[[nodiscard]] bool Connect() {
    static RASENTRY entry;
    std::memset(&entry, 0, sizeof entry);
    entry.dwSize = kRasEntrySizeShort;
    entry.dwfNetProtocols = RASNP_Ip;
    std::strcpy(entry.szLocalPhoneNumber, "127.0.0.1");
    std::strcpy(entry.szDeviceType, "vpn");
    if (uint32_t rc = Ras().SetEntryProperties("qvlx", &entry, kRasEntrySizeShort); rc != 0) {
        std::fprintf(stderr, "RasSetEntryPropertiesA gave %u\n", rc);
        return false;
    }
    static RASDIALPARAMS params;
    std::memset(&params, 0, sizeof params);
    params.dwSize = kRasDialParamsSize;
    std::strcpy(params.szEntryName, "qvlx");
    if (uint32_t rc = Ras().Dial(params, OnDialEvent, &Session().hRasConn); rc != 0) {
        std::fprintf(stderr, "RasDialA gave %u\n", rc);
        return false;
    }
    const DWORD deadline = GetTickCount() + 30000;
    while (g_lastState != RASCS_Connected && g_dialError == 0) {
        if (static_cast<int32_t>(GetTickCount() - deadline) > 0) {
            std::fprintf(stderr, "the dial did not come up\n");
            return false;
        }
        Sleep(10);
    }
    if (g_dialError != 0) {
        std::fprintf(stderr, "the dial failed with %u\n", g_dialError.load());
        return false;
    }
    return true;
}

void PrintSession(const char* result) {
    const SessionContext& s = Session();
    std::printf("intOSVersion=%d\nstrTunnelIP=%s\nlngTunnelIfIndex=%d\nresult=%s\n", s.intOSVersion,
                s.strTunnelIP.c_str(), s.lngTunnelIfIndex, result);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: routes_lookup_probe find <start index> | install <line selector> | defaults -\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode == "defaults") {
        // One line a default route: its interface, next hop and type.
        for (const RouteRow& row : ReadWindowsRouteTable()) {
            if (row.dwForwardDest == 0 && row.dwForwardMask == 0) {
                const unsigned char* hop = reinterpret_cast<const unsigned char*>(&row.dwForwardNextHop);
                std::printf("default=%u,%u.%u.%u.%u,%u\n", row.dwForwardIfIndex, hop[0], hop[1], hop[2], hop[3],
                            row.dwForwardType);
            }
        }
        std::fflush(stdout);
        return 0;
    }
    InstallWindowsRasApi();
    (void)GetOSVersion::GetOSVersionCode();
    if (!Connect()) {
        return 3;
    }
    WindowsRoutePlatform platform;
    if (mode == "find") {
        Session().lngTunnelIfIndex = std::atoi(argv[2]);
        bool ok = GetAdaptersInfo::FindTunnelInterface(platform);
        PrintSession(ok ? "found" : "failed");
        return 0;
    }
    if (mode == "install") {
        Session().strLineFile = argv[2];
        std::string result = RouteManager::AddTunnelRoutes();
        PrintSession(result.c_str());
        return 0;
    }
    return 2;
}
