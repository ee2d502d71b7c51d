#include "routes/get_adapters_info.h"

#include <gtest/gtest.h>

#include "routes/route_manager.h"
#include "tests/routes/route_test_support.h"

namespace corvane {
namespace {

using GetAdaptersInfo::FindTunnelInterface;
using GetAdaptersInfo::GetTunnelAddress;
using RouteManager::AddTunnelRoutes;

using testing::AddressField;
using testing::FakeRoutePlatform;
using testing::PlatformCall;
using testing::ShownMessage;

class TunnelInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetRouteSession(); }
    FakeRoutePlatform platform;
};

TEST_F(TunnelInterfaceTest, AddressComesFromTheConnectionsProjection) {
    struct Case {
        std::array<char, 16> field;
        const char* expected;
    };
    const Case cases[] = {
        {AddressField("172.24.3.7"), "172.24.3.7"},
        {{}, ""},  // nothing filled in
        // All sixteen characters used, no NUL: the text stops at the field's end.
        {AddressField("172.024.003.0071"), "172.024.003.0071"},
        {AddressField(std::string_view("10.0.0.1\0junk", 13)), "10.0.0.1"},
    };
    for (const Case& c : cases) {
        Session().strTunnelIP = "stale";
        platform.projectionAddress = c.field;
        GetTunnelAddress(platform);
        EXPECT_EQ(Session().strTunnelIP, c.expected);
    }
    EXPECT_EQ(platform.projectionConnections, std::vector<RasConnHandle>(std::size(cases), 0x51));
}

struct WmiCase {
    int32_t osVersion;
    const char* query;
};

class WmiLookupTest : public TunnelInterfaceTest, public ::testing::WithParamInterface<WmiCase> {};

TEST_P(WmiLookupTest, AsksTheQueryOfTheVersionCode) {
    Session().intOSVersion = GetParam().osVersion;
    platform.wmiAnswer = {WmiRouteAnswer::Outcome::Row, 41};
    EXPECT_TRUE(FindTunnelInterface(platform));
    EXPECT_EQ(Session().lngTunnelIfIndex, 41);
    EXPECT_EQ(Session().strTunnelIP, "172.24.3.7");
    EXPECT_EQ(platform.wmiMonikers, std::vector<std::string>{R"(winmgmts:\\.\root\cimv2)"});
    EXPECT_EQ(platform.wmiQueries, std::vector<std::string>{GetParam().query});
    EXPECT_EQ(platform.wmiFlags, std::vector<int32_t>{48});
    EXPECT_EQ(platform.adapterListings, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, WmiLookupTest,
    ::testing::Values(WmiCase{-1, "Select * from Win32_IP4RouteTable where Destination='0.0.0.0'"},
                      WmiCase{1, "Select * from Win32_IP4RouteTable where Destination='0.0.0.0'"},
                      WmiCase{2, "Select * from Win32_IP4RouteTable where Destination='0.0.0.0'"},
                      WmiCase{3, "Select * from Win32_IP4RouteTable where Destination like '172.24.%'"}));

TEST_F(TunnelInterfaceTest, WmiWithoutRowKeepsTheIndexAndFailureIsReported) {
    Session().lngTunnelIfIndex = 12;
    platform.wmiAnswer = {WmiRouteAnswer::Outcome::NoRow, 99};
    EXPECT_TRUE(FindTunnelInterface(platform));
    EXPECT_EQ(Session().lngTunnelIfIndex, 12);

    platform.wmiAnswer = {WmiRouteAnswer::Outcome::Failed, 99};
    EXPECT_FALSE(FindTunnelInterface(platform));
    EXPECT_EQ(Session().lngTunnelIfIndex, 12);
    EXPECT_TRUE(platform.calls.empty());
}

struct WalkCase {
    const char* name;
    AdapterListing listing;
    int32_t expectedIndex;  // the index starts at 5
    std::vector<PlatformCall> calls;
};

AdapterListing Listed(std::vector<AdapterEntry> adapters, uint32_t sizing = 111) {
    return AdapterListing{sizing, 0, std::move(adapters)};
}

class AdapterWalkTest : public TunnelInterfaceTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(AdapterWalkTest, FindsTheTunnelAdapter) {
    const WalkCase& c = GetParam();
    Session().intOSVersion = 0;
    Session().lngTunnelIfIndex = 5;
    platform.adapters = c.listing;
    EXPECT_TRUE(FindTunnelInterface(platform));
    EXPECT_EQ(Session().lngTunnelIfIndex, c.expectedIndex);
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_TRUE(platform.wmiQueries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Walks, AdapterWalkTest,
    ::testing::Values(
        WalkCase{"OneMatch", Listed({{2, AddressField("192.168.0.4")}, {16, AddressField("172.24.3.7")}}), 16, {}},
        WalkCase{"LastMatchWins",
                 Listed({{16, AddressField("172.24.3.7")}, {2, AddressField("192.168.0.4")},
                         {17, AddressField("172.24.3.7")}}),
                 17, {}},
        WalkCase{"SizingMayGiveZero", Listed({{16, AddressField("172.24.3.7")}}, 0), 16, {}},
        WalkCase{"NoMatchKeepsTheIndex",
                 Listed({{2, AddressField("172.24.3.70")}, {3, AddressField("172.24.3.")}, {4, {}}}), 5, {}},
        WalkCase{"NoAdapter", Listed({}), 5, {}},
        WalkCase{"SizingFails", AdapterListing{232, 0, {{16, AddressField("172.24.3.7")}}}, 5,
                 {ShownMessage{"GetAdaptersInfo sizing failed with error 232"}}},
        WalkCase{"ListingFails", AdapterListing{111, 87, {{16, AddressField("172.24.3.7")}}}, 5,
                 {ShownMessage{"GetAdaptersInfo failed with error 87"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TunnelInterfaceTest, FailedAdapterListingStillInstallsTheRoutes) {
    Session().intOSVersion = 0;
    Session().lngTunnelIfIndex = 5;
    Session().strLineFile = "\\all.qx";
    platform.adapters = AdapterListing{111, 8, {}};
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    ASSERT_EQ(platform.calls.size(), 10u);
    EXPECT_EQ(platform.calls[0], PlatformCall{ShownMessage{"GetAdaptersInfo failed with error 8"}});
    EXPECT_EQ(platform.Created().at(0).dwForwardIfIndex, 5u);
}

}  // namespace
}  // namespace corvane
