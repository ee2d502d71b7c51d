// Shared by the route tests: a clean session context and the expected route rows, written out
// field by field.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "connection/session_context.h"
#include "tests/routes/fake_route_platform.h"

namespace corvane::testing {

inline void ResetRouteSession() {
    SessionContext& session = Session();
    session.hRasConn = 0x51;
    session.strLineFile = "0";
    session.intOSVersion = 1;
    session.strTunnelIP = "left over";
    session.lngTunnelIfIndex = 0;
}

// The row the installer should hand to CreateIpForwardEntry (type 3) or DeleteIpForwardEntry
// (type 4).
inline RouteRow ExpectedRow(uint32_t destination, uint32_t mask, uint32_t nextHop, uint32_t ifIndex,
                            uint32_t type, uint32_t metric) {
    RouteRow row;
    row.dwForwardDest = destination;
    row.dwForwardMask = mask;
    row.dwForwardPolicy = 0;
    row.dwForwardNextHop = nextHop;
    row.dwForwardIfIndex = ifIndex;
    row.dwForwardType = type;
    row.dwForwardProto = 3;
    row.dwForwardAge = 0;
    row.dwForwardNextHopAS = 0;
    row.dwForwardMetric1 = metric;
    row.dwForwardMetric2 = 0xFFFFFFFF;
    row.dwForwardMetric3 = 0xFFFFFFFF;
    row.dwForwardMetric4 = 0xFFFFFFFF;
    row.dwForwardMetric5 = 0xFFFFFFFF;
    return row;
}

// Destination and mask texts of a list file in the repository, line by line.
inline std::vector<std::pair<std::string, std::string>> ListFileNetworks(const std::string& name) {
    std::ifstream file(std::string(CORVANE_ROUTES_DATA_DIR) + "/" + name + ".txt");
    EXPECT_TRUE(file) << name;
    std::vector<std::pair<std::string, std::string>> networks;
    std::string destination, word, mask;
    while (file >> destination >> word >> mask) {
        networks.emplace_back(destination, mask);
    }
    return networks;
}

}  // namespace corvane::testing

namespace corvane {

inline void PrintTo(const RouteRow& row, std::ostream* os) {
    *os << "{dest " << std::hex << row.dwForwardDest << " mask " << row.dwForwardMask << " policy "
        << row.dwForwardPolicy << " hop " << row.dwForwardNextHop << " if " << std::dec
        << row.dwForwardIfIndex << " type " << row.dwForwardType << " proto " << row.dwForwardProto
        << " age " << row.dwForwardAge << " as " << row.dwForwardNextHopAS << " metrics "
        << row.dwForwardMetric1 << "," << std::hex << row.dwForwardMetric2 << ","
        << row.dwForwardMetric3 << "," << row.dwForwardMetric4 << "," << row.dwForwardMetric5
        << std::dec << "}";
}

}  // namespace corvane

namespace corvane::testing {

inline void PrintTo(const PlatformCall& call, std::ostream* os) {
    if (const auto* c = std::get_if<CreatedRoute>(&call)) {
        *os << "create ";
        corvane::PrintTo(c->row, os);
    } else if (const auto* d = std::get_if<DeletedRoute>(&call)) {
        *os << "delete ";
        corvane::PrintTo(d->row, os);
    } else if (const auto* e = std::get_if<DeletedEntry>(&call)) {
        *os << "delete entry " << e->name;
    } else if (const auto* m = std::get_if<ShownMessage>(&call)) {
        *os << "message " << m->text;
    }
}

}  // namespace corvane::testing
