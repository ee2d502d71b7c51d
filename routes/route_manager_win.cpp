#include "routes/route_manager.h"
#include "routes/route_platform_win.h"

namespace corvane::RouteManager {

std::string AddTunnelRoutes() {
    WindowsRoutePlatform platform;
    return AddTunnelRoutes(platform);
}

}  // namespace corvane::RouteManager
