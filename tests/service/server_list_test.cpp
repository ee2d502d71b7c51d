#include "service/server_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace corvane {
namespace {

using ::testing::ElementsAre;

using Items = std::vector<std::string>;

struct GoodCase {
    const char* label;
    std::string reply;
    Items cncList, cncNames, telList, telNames;
};

class ReadServerListGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadServerListGood, SplitsBothCarriersAndCombinesThem) {
    const GoodCase& c = GetParam();
    const std::optional<ServerList> list = ReadServerList(c.reply);
    ASSERT_TRUE(list.has_value()) << c.label;
    EXPECT_EQ(list->cncList, c.cncList);
    EXPECT_EQ(list->cncNames, c.cncNames);
    EXPECT_EQ(list->telList, c.telList);
    EXPECT_EQ(list->telNames, c.telNames);
    Items all = c.cncList;
    all.insert(all.end(), c.telList.begin(), c.telList.end());
    Items allNames = c.cncNames;
    allNames.insert(allNames.end(), c.telNames.begin(), c.telNames.end());
    EXPECT_EQ(list->allList, all);
    EXPECT_EQ(list->allNames, allNames);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadServerListGood,
    ::testing::Values(
        GoodCase{"two unicom, one telecom", "list:192.0.2.10,192.0.2.11|U1,U2#198.51.100.20|T1",
                 {"192.0.2.10", "192.0.2.11"}, {"U1", "U2"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"without list:", "192.0.2.10,192.0.2.11|U1,U2#198.51.100.20|T1",
                 {"192.0.2.10", "192.0.2.11"}, {"U1", "U2"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"list: in the middle too", "list:192.0.2.10|U1#198.51.list:100.20|Tlist:1",
                 {"192.0.2.10"}, {"U1"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"LIST: in another case is kept", "LIST:192.0.2.10|U1#198.51.100.20|T1",
                 {"LIST:192.0.2.10"}, {"U1"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"names with blanks stay untrimmed", "list:192.0.2.10|  联通 一号  #198.51.100.20| T1",
                 {"192.0.2.10"}, {"  联通 一号  "}, {"198.51.100.20"}, {" T1"}},
        GoodCase{"addresses with blanks as they stand", "list: 192.0.2.10 |U1#198.51.100.20|T1",
                 {" 192.0.2.10 "}, {"U1"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"empty names are kept", "list:192.0.2.10,192.0.2.11,192.0.2.12|U1,,#198.51.100.20,198.51.100.21|,T2",
                 {"192.0.2.10", "192.0.2.11", "192.0.2.12"}, {"U1", "", ""}, {"198.51.100.20", "198.51.100.21"},
                 {"", "T2"}},
        GoodCase{"everything past the second are ignored",
                 "list:192.0.2.10|U1|x#198.51.100.20|T1|y|z#203.0.113.1|G1",
                 {"192.0.2.10"}, {"U1"}, {"198.51.100.20"}, {"T1"}},
        GoodCase{"a trailing line end stays in the last name", "list:192.0.2.10|U1#198.51.100.20|T1\r\n",
                 {"192.0.2.10"}, {"U1"}, {"198.51.100.20"}, {"T1\r\n"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

std::string Group(int servers, const std::string& prefix) {
    std::string addresses, names;
    for (int i = 0; i < servers; ++i) {
        if (i) {
            addresses += ",";
            names += ",";
        }
        addresses += prefix + std::to_string(i);
        names += "N" + std::to_string(i);
    }
    return addresses + "|" + names;
}

TEST(ReadServerList, TwentyOneServersPerCarrierAreAccepted) {
    const std::optional<ServerList> list =
        ReadServerList("list:" + Group(21, "10.0.0.") + "#" + Group(21, "10.1.0."));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->cncList.size(), 21u);
    EXPECT_EQ(list->allList.size(), 42u);
    EXPECT_EQ(list->allList[21], "10.1.0.0");
    EXPECT_EQ(list->allNames[21], "N0");
}

struct BadCase {
    const char* label;
    std::string reply;
};

class ReadServerListBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReadServerListBad, IsTreatedAsNoList) {
    EXPECT_FALSE(ReadServerList(GetParam().reply).has_value()) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadServerListBad,
    ::testing::Values(
        BadCase{"empty", ""},
        BadCase{"only list:", "list:"},
        BadCase{"one group only", "list:192.0.2.10|U1"},
        BadCase{"error page", "<html><body>500 Internal Server Error</body></html>"},
        BadCase{"unicom names half missing", "list:192.0.2.10#198.51.100.20|T1"},
        BadCase{"telecom names half missing", "list:192.0.2.10|U1#198.51.100.20"},
        BadCase{"unicom counts differ", "list:192.0.2.10,192.0.2.11|U1#198.51.100.20|T1"},
        BadCase{"telecom counts differ", "list:192.0.2.10|U1#198.51.100.20|T1,T2"},
        BadCase{"empty unicom group", "list:|#198.51.100.20|T1"},
        BadCase{"empty telecom group", "list:192.0.2.10|U1#|"},
        BadCase{"nothing after #", "list:192.0.2.10|U1#"},
        BadCase{"addresses without names", "list:|U1#198.51.100.20|T1"},
        BadCase{"an empty unicom address", "list:,10.0.0.2|a,b#10.0.1.1|c"},
        BadCase{"an empty telecom address", "list:10.0.0.1|a#10.0.1.1,|b,c"},
        BadCase{"an all-blank address", "list:10.0.0.1,  |a,b#10.0.1.1|c"},
        BadCase{"an address of tabs and a line end", "list:10.0.0.1|a#\t\r\n|c"},
        BadCase{"22 unicom servers", "list:" + Group(22, "10.0.0.") + "#" + Group(1, "10.1.0.")},
        BadCase{"22 telecom servers", "list:" + Group(1, "10.0.0.") + "#" + Group(22, "10.1.0.")}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SplitText, KeepsEmptyItemsButGivesNoneForTheEmptyText) {
    EXPECT_TRUE(SplitText("", ',').empty());
    EXPECT_THAT(SplitText(",", ','), ElementsAre("", ""));
    EXPECT_THAT(SplitText("a,,b", ','), ElementsAre("a", "", "b"));
    EXPECT_THAT(SplitText("a", ','), ElementsAre("a"));
}

TEST(TrimReplyText, RemovesBlanksTabsAndLineEndsAtBothEnds) {
    EXPECT_EQ(TrimReplyText("T1\r\n"), "T1");
    EXPECT_EQ(TrimReplyText("\t 电信 1 \t"), "电信 1");
    EXPECT_EQ(TrimReplyText("120\r\n"), "120");
    EXPECT_EQ(TrimReplyText("\r\n\t "), "");
    EXPECT_EQ(TrimReplyText("a\tb\r\nc"), "a\tb\r\nc");  // inside the text nothing changes
    EXPECT_EQ(TrimReplyText(""), "");
}

TEST(TrimBlanks, RemovesOnlyOuterBlanks) {
    EXPECT_EQ(TrimBlanks("  电信 1  "), "电信 1");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(TrimBlanks("\tT1"), "\tT1");
}

}  // namespace
}  // namespace corvane
