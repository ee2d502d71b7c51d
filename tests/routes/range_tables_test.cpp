#include "routes/range_tables.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace corvane {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// The list file as kept in the repository, joined the way the table is.
std::string ListFileJoined(const std::string& name) {
    std::ifstream file(std::string(CORVANE_ROUTES_DATA_DIR) + "/" + name + ".txt");
    EXPECT_TRUE(file) << name;
    std::string joined;
    std::string line;
    while (std::getline(file, line)) {
        if (!joined.empty()) {
            joined += '|';
        }
        joined += line;
    }
    return joined;
}

uint32_t HostOrder(const std::string& dotted) {
    in_addr address{};
    EXPECT_EQ(inet_pton(AF_INET, dotted.c_str(), &address), 1) << dotted;
    return ntohl(address.s_addr);
}

struct TableCase {
    const char* lineFile;
    const char* listName;
    std::size_t chunks;
    std::size_t items;
    std::vector<std::string> first;
    std::vector<std::string> inside;
    std::vector<std::string> last;
};

const TableCase kTables[] = {
    {"\\telip.qx", "telecom", 20, 565,
     {"1.0.0.0 mask 255.240.0.0", "1.48.0.0 mask 255.254.0.0", "1.50.0.0 mask 255.255.0.0"},
     {"61.152.0.0 mask 255.252.0.0", "202.96.128.0 mask 255.255.128.0", "118.192.0.0 mask 255.255.0.0"},
     {"223.240.0.0 mask 255.248.0.0"}},
    {"\\cncip.qx", "unicom", 17, 502,
     {"1.24.0.0 mask 255.248.0.0", "1.56.0.0 mask 255.248.0.0"},
     {"202.106.0.0 mask 255.255.0.0", "118.192.0.0 mask 255.255.0.0"},
     {"14.103.0.0 mask 255.255.0.0", "115.183.0.0 mask 255.255.0.0", "118.144.0.0 mask 255.254.0.0"}},
    {"\\all.qx", "all", 1, 8,
     {"1.0.0.0 mask 255.0.0.0", "2.0.0.0 mask 254.0.0.0", "4.0.0.0 mask 252.0.0.0",
      "8.0.0.0 mask 248.0.0.0", "16.0.0.0 mask 240.0.0.0", "32.0.0.0 mask 224.0.0.0",
      "64.0.0.0 mask 192.0.0.0", "128.0.0.0 mask 128.0.0.0"},
     {},
     {}},
    {"\\game.qx", "game", 49, 1398,
     {"12.129.206.0 mask 255.255.255.0", "12.129.210.0 mask 255.255.255.0",
      "12.129.222.0 mask 255.255.255.0"},
     {"218.30.72.0 mask 255.255.248.0"},
     {"222.246.133.0 mask 255.255.255.0"}},
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.listName;
}

class RangeTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(RangeTableTest, ChunksEndInSeparatorButTheLast) {
    const TableCase& c = GetParam();
    const RangeTable* table = RangeTableForLine(c.lineFile);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->name, c.listName);
    ASSERT_EQ(table->chunks.size(), c.chunks);
    for (std::size_t i = 0; i < table->chunks.size(); ++i) {
        std::string_view chunk = table->chunks[i];
        ASSERT_FALSE(chunk.empty()) << "chunk " << i;
        if (i + 1 < table->chunks.size()) {
            EXPECT_EQ(chunk.back(), '|') << "chunk " << i;
        } else {
            EXPECT_NE(chunk.back(), '|') << "last chunk";
        }
        EXPECT_NE(chunk.front(), '|') << "chunk " << i;
    }
}

TEST_P(RangeTableTest, JoinedTextIsTheListInItsOrder) {
    const TableCase& c = GetParam();
    std::optional<std::string> text = RangeTextForLine(c.lineFile);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, ListFileJoined(c.listName));
}

TEST_P(RangeTableTest, ItemsAreWellFormedNetworks) {
    const TableCase& c = GetParam();
    std::vector<std::string> items = Split(*RangeTextForLine(c.lineFile), '|');
    ASSERT_EQ(items.size(), c.items);
    std::set<std::string> seen;
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        ASSERT_FALSE(item.empty());
        EXPECT_TRUE(seen.insert(item).second) << "stands twice";
        std::vector<std::string> fields = Split(item, ' ');
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[1], "mask");
        uint32_t address = HostOrder(fields[0]);
        uint32_t mask = HostOrder(fields[2]);
        EXPECT_NE(mask, 0u);
        EXPECT_EQ((~mask & (~mask + 1)), 0u) << "mask not contiguous";
        EXPECT_EQ(address & ~mask, 0u) << "host bits set";
    }
}

TEST_P(RangeTableTest, QuotedItemsStandInPlace) {
    const TableCase& c = GetParam();
    std::vector<std::string> items = Split(*RangeTextForLine(c.lineFile), '|');
    ASSERT_GE(items.size(), c.first.size() + c.last.size());
    for (std::size_t i = 0; i < c.first.size(); ++i) {
        EXPECT_EQ(items[i], c.first[i]) << "item " << i;
    }
    for (std::size_t i = 0; i < c.last.size(); ++i) {
        EXPECT_EQ(items[items.size() - c.last.size() + i], c.last[i]);
    }
    std::set<std::string> all(items.begin(), items.end());
    for (const std::string& item : c.inside) {
        EXPECT_TRUE(all.count(item)) << item;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, RangeTableTest, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.listName); });

TEST(RangeTableTest, WholeInternetCoversEveryAddressFromOneUp) {
    std::vector<std::string> items = Split(*RangeTextForLine("\\all.qx"), '|');
    uint64_t next = HostOrder("1.0.0.0");
    for (const std::string& item : items) {
        std::vector<std::string> fields = Split(item, ' ');
        ASSERT_EQ(HostOrder(fields[0]), next) << item;
        next += uint64_t{~HostOrder(fields[2])} + 1;
    }
    EXPECT_EQ(next, uint64_t{1} << 32);
}

TEST(RangeTableTest, OnlyTheExactSelectorNamesATable) {
    const std::string_view noTable[] = {
        "0",           "",          "\\telip.qx ", " \\telip.qx", "telip.qx",  "/telip.qx",
        "\\TELIP.qx",  "\\telip.q", "\\\\telip.qx", "\\cncip.QX", "\\all.qx\n", "\\game",
        "\\game.qx.",  "\\ip.qx",   std::string_view("\\all.qx\0", 8),
    };
    for (std::string_view lineFile : noTable) {
        EXPECT_EQ(RangeTableForLine(lineFile), nullptr) << lineFile;
        EXPECT_FALSE(RangeTextForLine(lineFile).has_value()) << lineFile;
    }
}

}  // namespace
}  // namespace corvane
