#include "login/server_entries.h"

#include <gtest/gtest.h>

namespace corvane::form1 {
namespace {

using Entries = std::vector<std::string>;

DelayTexts Delays(const char* grade) {
  DelayTexts d;
  for (size_t i = 0; i < d.size(); ++i) d[i] = "(" + std::to_string(10 + i) + "ms)" + grade;
  return d;
}

TEST(ServerEntriesTest, DownloadedListFillsAllFourInOrder) {
  // Two Unicom servers and one Telecom server, names with blanks around them.
  const std::optional<ServerList> lists =
      ReadServerList("list:1.1.1.1,1.1.1.2| 联通一号 ,联通二号#2.2.2.1|电信一号");
  ASSERT_TRUE(lists);
  const ListEntries e = DownloadedEntries(*lists, Delays("优"), Delays("良"));
  EXPECT_EQ(e[0], (Entries{"联通一号(10ms)优", "联通二号(11ms)优", "已自动选择 为电信加速"}));
  EXPECT_EQ(e[1], (Entries{"电信一号(10ms)良", "已自动选择 为网通加速"}));
  EXPECT_EQ(e[2], (Entries{"联通一号(10ms)优", "联通二号(11ms)优", "电信一号(10ms)良", "已自动选择 为网游加速"}));
  EXPECT_EQ(e[3], (Entries{"联通一号(10ms)优", "联通二号(11ms)优", "电信一号(10ms)良", "已自动选择 为全网加速"}));
  // Position 2 of the game list is the Telecom server, and so is allList's.
  EXPECT_EQ(lists->allList[2], "2.2.2.1");
}

TEST(ServerEntriesTest, LineEndsAndTabsAroundANameNeverReachTheEntry) {
  // A reply that ends in CR LF, and names with tabs around them.
  const std::optional<ServerList> lists =
      ReadServerList("list:1.1.1.1,1.1.1.2|\t联通一号 ,联通 二号\t#2.2.2.1|T1\r\n");
  ASSERT_TRUE(lists);
  const ListEntries e = DownloadedEntries(*lists, Delays("优"), Delays("良"));
  EXPECT_EQ(e[0], (Entries{"联通一号(10ms)优", "联通 二号(11ms)优", "已自动选择 为电信加速"}));
  EXPECT_EQ(e[1], (Entries{"T1(10ms)良", "已自动选择 为网通加速"}));
  EXPECT_EQ(e[3][2], "T1(10ms)良");
}

TEST(ServerEntriesTest, BuiltinListFillsTheCarrierListsOnly) {
  const ListEntries e = BuiltinEntries(Delays("优"), Delays("差"));
  ASSERT_EQ(e[0].size(), 9u);
  ASSERT_EQ(e[1].size(), 9u);
  EXPECT_EQ(e[0].front(), "联通1号线路(10ms)优");
  EXPECT_EQ(e[0][7], "联通8号线路(17ms)优");
  EXPECT_EQ(e[1].front(), "电信1号线路(10ms)差");
  EXPECT_EQ(e[0].back(), "由系统自动选择线路");
  EXPECT_EQ(e[1].back(), "由系统自动选择线路");
  EXPECT_TRUE(e[2].empty());
  EXPECT_TRUE(e[3].empty());
}

TEST(ServerEntriesTest, BuiltinServersReplaceOnlyTheAddresses) {
  ServerList lists;
  lists.cncNames = {"kept"};
  BuiltinServerList builtin;
  for (int i = 0; i < 8; ++i) {
    builtin.unicom[static_cast<size_t>(i)] = "10.0.1." + std::to_string(i);
    builtin.telecom[static_cast<size_t>(i)] = "10.0.2." + std::to_string(i);
  }
  UseBuiltinServers(lists, builtin);
  EXPECT_EQ(lists.cncList.size(), 8u);
  EXPECT_EQ(lists.telList[7], "10.0.2.7");
  EXPECT_EQ(lists.cncNames, (Entries{"kept"}));
}

}  // namespace
}  // namespace corvane::form1
