#include "routes/route_manager.h"

#include <gtest/gtest.h>

#include "tests/routes/route_test_support.h"

namespace corvane {
namespace {

using RouteManager::AddTunnelRoutes;

using testing::Addr;
using testing::CreatedRoute;
using testing::DeletedEntry;
using testing::DeletedRoute;
using testing::ExpectedRow;
using testing::FakeRoutePlatform;
using testing::PlatformCall;

constexpr uint32_t kIfIndex = 23;
const char* const kTunnel = "172.24.3.7";

class RouteManagerTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetRouteSession(); }

    static PlatformCall Create(const char* destination, const char* mask, uint32_t metric = 1) {
        return CreatedRoute{ExpectedRow(Addr(destination), Addr(mask), Addr(kTunnel), kIfIndex, 3, metric)};
    }
    static PlatformCall DeleteDefault(uint32_t metric = 1) {
        return DeletedRoute{ExpectedRow(0, 0, Addr(kTunnel), kIfIndex, 4, metric)};
    }

    FakeRoutePlatform platform;
};

// --- every table, on each way of finding the interface ---

struct SelectorCase {
    const char* lineFile;
    const char* listName;
    int32_t osVersion;
    uint32_t metric;
};

class RouteTableRunTest : public RouteManagerTest, public ::testing::WithParamInterface<SelectorCase> {};

TEST_P(RouteTableRunTest, CreatesEveryItemInOrderThenDeletesTheDefaultRoute) {
    const SelectorCase& c = GetParam();
    Session().strLineFile = c.lineFile;
    Session().intOSVersion = c.osVersion;
    // Code 0 walks the adapters, the others ask WMI; both lead to the same interface.
    platform.adapters.sizingResult = 111;
    platform.adapters.adapters = {{7, testing::AddressField("192.168.1.20")},
                                  {kIfIndex, testing::AddressField(kTunnel)}};

    EXPECT_EQ(AddTunnelRoutes(platform), "OK");

    std::vector<PlatformCall> expected;
    for (const auto& [destination, mask] : testing::ListFileNetworks(c.listName)) {
        expected.push_back(Create(destination.c_str(), mask.c_str(), c.metric));
    }
    expected.push_back(DeleteDefault(c.metric));
    ASSERT_EQ(platform.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(platform.calls[i], expected[i]) << "call " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Selectors, RouteTableRunTest,
    ::testing::Values(SelectorCase{"\\telip.qx", "telecom", 1, 1}, SelectorCase{"\\telip.qx", "telecom", 3, 306},
                      SelectorCase{"\\cncip.qx", "unicom", 2, 1}, SelectorCase{"\\cncip.qx", "unicom", 3, 306},
                      SelectorCase{"\\all.qx", "all", -1, 1}, SelectorCase{"\\all.qx", "all", 3, 306},
                      SelectorCase{"\\game.qx", "game", 0, 1}, SelectorCase{"\\game.qx", "game", 3, 306}),
    [](const auto& info) {
        return std::string(info.param.listName) + "_code" +
               (info.param.osVersion < 0 ? "Minus1" : std::to_string(info.param.osVersion));
    });

TEST_F(RouteManagerTest, WholeInternetIsEightRoutesThenTheDeletion) {
    Session().strLineFile = "\\all.qx";
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    std::vector<PlatformCall> expected = {
        Create("1.0.0.0", "255.0.0.0"),   Create("2.0.0.0", "254.0.0.0"),
        Create("4.0.0.0", "252.0.0.0"),   Create("8.0.0.0", "248.0.0.0"),
        Create("16.0.0.0", "240.0.0.0"),  Create("32.0.0.0", "224.0.0.0"),
        Create("64.0.0.0", "192.0.0.0"),  Create("128.0.0.0", "128.0.0.0"),
        DeleteDefault(),
    };
    EXPECT_EQ(platform.calls, expected);
    // The first row, byte for byte in network order: 1.0.0.0/8 through 172.24.3.7.
    const RouteRow& first = std::get<CreatedRoute>(platform.calls[0]).row;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&first);
    const unsigned char head[] = {1, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 172, 24, 3, 7, 23, 0, 0, 0};
    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + sizeof head),
              std::vector<unsigned char>(head, head + sizeof head));
}

TEST_F(RouteManagerTest, NoTableStillDeletesTheDefaultRoute) {
    for (const char* lineFile : {"0", "", "\\telip.qx ", "\\GAME.qx"}) {
        SCOPED_TRACE(lineFile);
        platform.calls.clear();
        Session().strLineFile = lineFile;
        EXPECT_EQ(AddTunnelRoutes(platform), "OK");
        EXPECT_EQ(platform.calls, std::vector<PlatformCall>{DeleteDefault()});
    }
}

TEST_F(RouteManagerTest, RefusedCreationsAndDeletionAreNoFailure) {
    Session().strLineFile = "\\all.qx";
    platform.createResult = 5010;  // the route exists already
    platform.deleteResult = 1168;  // no such route
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    EXPECT_EQ(platform.Created().size(), 8u);
    EXPECT_EQ(platform.calls.back(), DeleteDefault());
}

TEST_F(RouteManagerTest, WmiFailureDeletesTheEntryAndAddsNothing) {
    Session().strLineFile = "\\telip.qx";
    Session().lngTunnelIfIndex = 9;
    platform.wmiAnswer = {WmiRouteAnswer::Outcome::Failed, 0};
    EXPECT_EQ(AddTunnelRoutes(platform), "Failed");
    EXPECT_EQ(platform.calls, std::vector<PlatformCall>{DeletedEntry{"qvlx"}});
    EXPECT_EQ(Session().lngTunnelIfIndex, 9);
}

// --- items of tables of our own ---

struct ItemCase {
    const char* name;
    const char* table;
    const char* result;
    std::vector<PlatformCall> calls;
};

class RouteItemTest : public RouteManagerTest, public ::testing::WithParamInterface<ItemCase> {};

const char* g_table = nullptr;
std::optional<std::string> TableUnderTest(std::string_view lineFile) {
    if (lineFile != "\\telip.qx") {
        return std::nullopt;
    }
    return std::string(g_table);
}

TEST_P(RouteItemTest, GivesTheRoutesAndResult) {
    const ItemCase& c = GetParam();
    Session().strLineFile = "\\telip.qx";
    g_table = c.table;
    EXPECT_EQ(AddTunnelRoutes(platform, TableUnderTest), c.result);
    ASSERT_EQ(platform.calls.size(), c.calls.size());
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
        EXPECT_EQ(platform.calls[i], c.calls[i]) << "call " << i;
    }
}

PlatformCall CreateRaw(uint32_t destination, uint32_t mask) {
    return CreatedRoute{ExpectedRow(destination, mask, Addr(kTunnel), kIfIndex, 3, 1)};
}
PlatformCall C(const char* destination, const char* mask) {
    return CreateRaw(Addr(destination), Addr(mask));
}
const PlatformCall kDelete = DeletedRoute{ExpectedRow(0, 0, Addr(kTunnel), kIfIndex, 4, 1)};
const PlatformCall kEntryGone = DeletedEntry{"qvlx"};

INSTANTIATE_TEST_SUITE_P(
    Items, RouteItemTest,
    ::testing::Values(
        ItemCase{"TrailingBlankIsTheSameRoute", "1.2.3.0 mask 255.255.255.0 |5.6.0.0 mask 255.255.0.0 ", "OK",
                 {C("1.2.3.0", "255.255.255.0"), C("5.6.0.0", "255.255.0.0"), kDelete}},
        ItemCase{"FieldsAfterTheThirdAreIgnored", "9.9.0.0 mask 255.255.0.0 via 1.1.1.1", "OK",
                 {C("9.9.0.0", "255.255.0.0"), kDelete}},
        ItemCase{"WordBetweenIsNotRead", "9.9.0.0 net 255.255.0.0", "OK", {C("9.9.0.0", "255.255.0.0"), kDelete}},
        ItemCase{"TwoFieldsFailKeepingEarlierRoutes",
                 "1.0.0.0 mask 255.0.0.0|2.0.0.0 mask|4.0.0.0 mask 252.0.0.0", "Failed",
                 {C("1.0.0.0", "255.0.0.0"), kEntryGone}},
        ItemCase{"OneFieldFails", "1.0.0.0 mask 255.0.0.0|2.0.0.0", "Failed", {C("1.0.0.0", "255.0.0.0"), kEntryGone}},
        ItemCase{"EmptyItemFails", "1.0.0.0 mask 255.0.0.0||4.0.0.0 mask 252.0.0.0", "Failed",
                 {C("1.0.0.0", "255.0.0.0"), kEntryGone}},
        ItemCase{"SeparatorAtTheEndFails", "1.0.0.0 mask 255.0.0.0|", "Failed",
                 {C("1.0.0.0", "255.0.0.0"), kEntryGone}},
        // A double blank makes an empty field: the mask is then the word, which is no address.
        ItemCase{"DoubleBlankShiftsTheFields", "7.0.0.0  mask 255.0.0.0", "OK", {CreateRaw(Addr("7.0.0.0"), 0xFFFFFFFF), kDelete}},
        ItemCase{"UnusableAddressesGoOn",
                 "300.1.2.0 mask 255.255.255.0|bogus mask 255.0.0.0|6.0.0.0 mask 255.0.0.x|5.0.0.0 mask 255.0.0.0", "OK",
                 {CreateRaw(0xFFFFFFFF, Addr("255.255.255.0")), CreateRaw(0xFFFFFFFF, Addr("255.0.0.0")),
                  CreateRaw(Addr("6.0.0.0"), 0xFFFFFFFF), C("5.0.0.0", "255.0.0.0"), kDelete}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouteManagerTest, ConvertsExactlyTheFieldsItReads) {
    // Well-formed dotted quads are read by the installer itself; every other field goes to
    // inet_addr, which (the C library's as Windows') takes a text that goes on after a blank, so
    // only the texts handed to it show that each field is cut at its blank.
    Session().strLineFile = "\\telip.qx";
    g_table = "01.2.3.0 mask 255.255.255.0 |5.6.0.0 mask 0xffff0000 via 9.9.9.9";
    EXPECT_EQ(AddTunnelRoutes(platform, TableUnderTest), "OK");
    const std::vector<std::string> expected = {"01.2.3.0", "0xffff0000"};
    EXPECT_EQ(platform.converted, expected);
    ASSERT_EQ(platform.Created().size(), 2u);
    EXPECT_EQ(platform.Created()[0].dwForwardDest, ::inet_addr("1.2.3.0"));
    EXPECT_EQ(platform.Created()[0].dwForwardMask, ::inet_addr("255.255.255.0"));
    EXPECT_EQ(platform.Created()[1].dwForwardDest, ::inet_addr("5.6.0.0"));
    EXPECT_EQ(platform.Created()[1].dwForwardMask, ::inet_addr("255.255.0.0"));
    EXPECT_EQ(platform.Created()[0].dwForwardNextHop, ::inet_addr("172.24.3.7"));
}

// --- what the tunnel lookup leaves for the rows ---

TEST_F(RouteManagerTest, RowsCarryWhatTheLookupLeft) {
    Session().strLineFile = "\\all.qx";
    // First connection: the tunnel is found on interface 23.
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    // Second connection: no row qualifies and the projection gives another address; the
    // earlier index is used again, with the new next hop.
    platform.calls.clear();
    platform.wmiAnswer = {WmiRouteAnswer::Outcome::NoRow, 0};
    platform.projectionAddress = testing::AddressField("172.24.9.9");
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    ASSERT_EQ(platform.calls.size(), 9u);
    EXPECT_EQ(std::get<CreatedRoute>(platform.calls[0]).row,
              ExpectedRow(Addr("1.0.0.0"), Addr("255.0.0.0"), Addr("172.24.9.9"), kIfIndex, 3, 1));
    EXPECT_EQ(std::get<DeletedRoute>(platform.calls[8]).row,
              ExpectedRow(0, 0, Addr("172.24.9.9"), kIfIndex, 4, 1));
}

TEST_F(RouteManagerTest, EmptyTunnelAddressFailsWithoutTouchingTheRouteTable) {
    // The projection gave nothing: no row could have a usable next hop.
    for (const char* lineFile : {"\\all.qx", "0"}) {
        SCOPED_TRACE(lineFile);
        platform.calls.clear();
        Session().strLineFile = lineFile;
        platform.projectionAddress = {};
        EXPECT_EQ(AddTunnelRoutes(platform), "Failed");
        EXPECT_EQ(Session().strTunnelIP, "");
        EXPECT_EQ(platform.calls, std::vector<PlatformCall>{DeletedEntry{"qvlx"}});
    }
}

// --- the metric on Windows' own terms, and what counts as routes in place ---

struct MetricCase {
    const char* name;
    KernelVersion kernel;
    int32_t osVersion;
    std::optional<uint32_t> interfaceMetric;
    uint32_t metric;
    bool metricRead;  // GetIpInterfaceEntry asked for the tunnel's interface
};

class RouteMetricTest : public RouteManagerTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(RouteMetricTest, EveryRowAndTheDeletionCarryIt) {
    const MetricCase& c = GetParam();
    Session().strLineFile = "\\all.qx";
    Session().intOSVersion = c.osVersion;
    platform.kernel = c.kernel;
    platform.interfaceMetric = c.interfaceMetric;
    // Code 0 walks the adapters; the tunnel is found on the same interface either way.
    platform.adapters.adapters = {{kIfIndex, testing::AddressField(kTunnel)}};
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    ASSERT_EQ(platform.calls.size(), 9u);
    EXPECT_EQ(platform.calls[0], Create("1.0.0.0", "255.0.0.0", c.metric));
    EXPECT_EQ(platform.calls[7], Create("128.0.0.0", "128.0.0.0", c.metric));
    EXPECT_EQ(platform.calls[8], DeleteDefault(c.metric));
    EXPECT_EQ(platform.metricQueries, c.metricRead ? std::vector<int32_t>{kIfIndex} : std::vector<int32_t>{});
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, RouteMetricTest,
    ::testing::Values(
        MetricCase{"Windows98", {1, 4, 10}, -1, 50, 1, false},
        MetricCase{"Nt40", {2, 4, 0}, -1, 50, 1, false},
        MetricCase{"Windows2000", {2, 5, 0}, 0, 50, 1, false},
        MetricCase{"Xp", {2, 5, 1}, 1, 50, 1, false},
        MetricCase{"Server2003", {2, 5, 2}, 2, std::nullopt, 1, false},
        MetricCase{"VistaUnread", {2, 6, 0}, 3, std::nullopt, 306, true},
        MetricCase{"SevenLowInterfaceMetric", {2, 6, 1}, 3, 25, 306, true},
        MetricCase{"SevenHighInterfaceMetric", {2, 6, 1}, 3, 4000, 4000, true},
        // Windows 8 and later keep the version code of the first load (0): the variants of
        // code 0, but the metric Windows accepts.
        MetricCase{"EightUnread", {2, 6, 2}, 0, std::nullopt, 306, true},
        MetricCase{"EightOneInterfaceMetric", {2, 6, 3}, 0, 20, 20, true},
        MetricCase{"TenInterfaceMetric", {2, 10, 0}, 0, 35, 35, true},
        MetricCase{"ElevenUnread", {2, 10, 0}, 0, std::nullopt, 306, true},
        MetricCase{"ElevenAfterAnXpLoad", {2, 10, 0}, 1, 5, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct CreationCase {
    const char* name;
    std::vector<uint32_t> results;  // of the eight creations of "\\all.qx", in order
    const char* result;
};

class RouteCreationTest : public RouteManagerTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(RouteCreationTest, ResultByWhatIsInPlace) {
    const CreationCase& c = GetParam();
    Session().strLineFile = "\\all.qx";
    platform.createResults = c.results;
    EXPECT_EQ(AddTunnelRoutes(platform), c.result);
    ASSERT_EQ(platform.Created().size(), 8u);  // every item is tried
    if (std::string(c.result) == "OK") {
        EXPECT_EQ(platform.calls.back(), DeleteDefault());
    } else {
        // The failure path: the entry goes, the tunnel's default route is left to the hang-up.
        EXPECT_EQ(platform.calls.size(), 9u);
        EXPECT_EQ(platform.calls.back(), PlatformCall{DeletedEntry{"qvlx"}});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Results, RouteCreationTest,
    ::testing::Values(CreationCase{"AllRefused", {87, 87, 87, 87, 87, 87, 87, 87}, "Failed"},
                      CreationCase{"AllRefusedInManyWays", {87, 1168, 5, 87, 1231, 87, 87, 160}, "Failed"},
                      CreationCase{"AllThereAlready", {5010, 5010, 5010, 5010, 5010, 5010, 5010, 5010}, "OK"},
                      CreationCase{"OneThereAlready", {87, 87, 87, 87, 87, 87, 87, 5010}, "OK"},
                      CreationCase{"SomeRefused", {87, 0, 87, 0, 0, 87, 87, 87}, "OK"},
                      CreationCase{"OnlyTheFirstMade", {0, 87, 87, 87, 87, 87, 87, 87}, "OK"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RouteManagerTest, NoTableNeedsNoRouteInPlace) {
    Session().strLineFile = "0";
    platform.createResult = 87;
    platform.deleteResult = 1168;
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    EXPECT_EQ(platform.calls, std::vector<PlatformCall>{DeleteDefault()});
}

// --- the tunnel's default route as the route table holds it ---

// A row as GetIpForwardTable gives it, with the fields the installer does not set its own way.
RouteRow HeldRow(uint32_t destination, uint32_t mask, uint32_t nextHop, uint32_t ifIndex, uint32_t type,
                 uint32_t proto, uint32_t age, uint32_t metric) {
    RouteRow row = ExpectedRow(destination, mask, nextHop, ifIndex, type, metric);
    row.dwForwardProto = proto;
    row.dwForwardAge = age;
    return row;
}

// Vista and later keep a point-to-point link's default route on-link: no next hop, type direct.
const RouteRow kTunnelOnLink = HeldRow(0, 0, 0, kIfIndex, 3, 3, 42, 26);
// Or with the tunnel address as next hop, but as the dial-up service made it.
const RouteRow kTunnelByAddress = HeldRow(0, 0, Addr(kTunnel), kIfIndex, 4, 10002, 300, 4001);
const RouteRow kLanDefault = HeldRow(0, 0, Addr("192.168.1.1"), 7, 4, 2, 900, 25);
const RouteRow kTunnelRange = HeldRow(Addr("1.0.0.0"), Addr("255.0.0.0"), Addr(kTunnel), kIfIndex, 3, 3, 0, 306);
const RouteRow kTunnelHost = HeldRow(0, 0xFFFFFFFF, 0, kIfIndex, 3, 3, 0, 306);
const RouteRow kOtherInterfaceDefault = HeldRow(0, 0, 0, kIfIndex + 1, 3, 3, 42, 26);

struct DefaultRouteCase {
    const char* name;
    KernelVersion kernel;
    int32_t osVersion;
    std::vector<RouteRow> table;
    std::vector<RouteRow> deleted;  // none: the installer's own row, with `metric`
    uint32_t metric;
    bool tableRead;
};

class DefaultRouteTest : public RouteManagerTest, public ::testing::WithParamInterface<DefaultRouteCase> {};

TEST_P(DefaultRouteTest, DeletesTheRowTheTableHolds) {
    const DefaultRouteCase& c = GetParam();
    Session().strLineFile = "0";
    Session().intOSVersion = c.osVersion;
    platform.kernel = c.kernel;
    platform.routeTable = c.table;
    platform.adapters.adapters = {{kIfIndex, testing::AddressField(kTunnel)}};
    platform.deleteResult = 1168;  // refused or not, the result stays
    EXPECT_EQ(AddTunnelRoutes(platform), "OK");
    std::vector<PlatformCall> expected;
    for (const RouteRow& row : c.deleted) {
        expected.push_back(DeletedRoute{row});
    }
    if (expected.empty()) {
        expected.push_back(DeleteDefault(c.metric));
    }
    EXPECT_EQ(platform.calls, expected);
    EXPECT_EQ(platform.tableReads, c.tableRead ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kernels, DefaultRouteTest,
    ::testing::Values(
        DefaultRouteCase{"EightOnLink", {2, 6, 2}, 0, {kLanDefault, kTunnelRange, kTunnelOnLink}, {kTunnelOnLink}, 0,
                         true},
        DefaultRouteCase{"TenByTheTunnelAddress", {2, 10, 0}, 0, {kTunnelByAddress, kLanDefault}, {kTunnelByAddress},
                         0, true},
        DefaultRouteCase{"SevenOnLink", {2, 6, 1}, 3, {kTunnelOnLink}, {kTunnelOnLink}, 0, true},
        DefaultRouteCase{"ElevenBothWays", {2, 10, 0}, 0, {kTunnelOnLink, kLanDefault, kTunnelByAddress},
                         {kTunnelOnLink, kTunnelByAddress}, 0, true},
        // Nothing of the tunnel's with destination and mask 0: the row of the older kernels.
        DefaultRouteCase{"TenNoneFound", {2, 10, 0}, 0, {kLanDefault, kTunnelRange, kTunnelHost, kOtherInterfaceDefault},
                         {}, 306, true},
        DefaultRouteCase{"VistaTableUnread", {2, 6, 0}, 3, {}, {}, 306, true},
        // Older kernels delete the row they build and never read the table.
        DefaultRouteCase{"XpKeepsItsRow", {2, 5, 1}, 1, {kTunnelOnLink}, {}, 1, false},
        DefaultRouteCase{"Server2003KeepsItsRow", {2, 5, 2}, 2, {kTunnelByAddress}, {}, 1, false},
        DefaultRouteCase{"Windows2000KeepsItsRow", {2, 5, 0}, 0, {kTunnelOnLink}, {}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
