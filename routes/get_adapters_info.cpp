#include "routes/get_adapters_info.h"

#include <string>

#include "connection/session_context.h"

namespace corvane::GetAdaptersInfo {

namespace {

// A fixed-size text field up to its first NUL, or all of it when Windows wrote no NUL.
std::string_view FieldText(const std::array<char, 16>& field) {
    std::string_view text(field.data(), field.size());
    return text.substr(0, text.find('\0'));
}

[[nodiscard]] bool FindByWmi(RoutePlatform& platform) {
    SessionContext& session = Session();
    std::string_view query = session.intOSVersion < 3 ? kDefaultRouteQuery : kTunnelNetworkRouteQuery;
    WmiRouteAnswer answer = platform.QueryFirstRouteInterface(kWmiMoniker, query, kWmiQueryFlags);
    switch (answer.outcome) {
    case WmiRouteAnswer::Outcome::Failed:
        return false;
    case WmiRouteAnswer::Outcome::NoRow:
        return true;
    case WmiRouteAnswer::Outcome::Row:
        session.lngTunnelIfIndex = answer.interfaceIndex;
        return true;
    }
    return false;
}

void FindByAdapterWalk(RoutePlatform& platform) {
    SessionContext& session = Session();
    AdapterListing listing = platform.ListAdapters();
    if (listing.sizingResult != 0 && listing.sizingResult != kErrorBufferOverflow) {
        platform.ShowMessage("GetAdaptersInfo sizing failed with error " +
                             std::to_string(listing.sizingResult));
        return;
    }
    if (listing.listingResult != 0) {
        platform.ShowMessage("GetAdaptersInfo failed with error " +
                             std::to_string(listing.listingResult));
        return;
    }
    // Every adapter is visited; when several carry the address, the last one wins.
    for (const AdapterEntry& adapter : listing.adapters) {
        if (FieldText(adapter.address) == session.strTunnelIP) {
            session.lngTunnelIfIndex = static_cast<int32_t>(adapter.index);
        }
    }
}

}  // namespace

void GetTunnelAddress(RoutePlatform& platform) {
    SessionContext& session = Session();
    std::array<char, 16> address = platform.ReadPppIpAddress(session.hRasConn.load());
    session.strTunnelIP = std::string(FieldText(address));
}

bool FindTunnelInterface(RoutePlatform& platform) {
    GetTunnelAddress(platform);
    if (Session().intOSVersion != 0) {
        return FindByWmi(platform);
    }
    FindByAdapterWalk(platform);
    return true;
}

}  // namespace corvane::GetAdaptersInfo
