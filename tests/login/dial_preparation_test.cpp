#include "login/dial_preparation.h"

#include <gtest/gtest.h>

#include "connection/session_context.h"

namespace corvane::form1 {
namespace {

BuiltinServerList Builtin() {
  BuiltinServerList b;
  for (int i = 0; i < 8; ++i) {
    b.unicom[static_cast<size_t>(i)] = "10.1.0." + std::to_string(i + 1);
    b.telecom[static_cast<size_t>(i)] = "10.2.0." + std::to_string(i + 1);
  }
  return b;
}

// A downloaded list: two Unicom servers, one Telecom server.
ServerList Downloaded() { return *ReadServerList("list:1.0.0.1,1.0.0.2|u1,u2#2.0.0.1|t1"); }

ServerList BuiltinLists() {
  ServerList l;
  const BuiltinServerList b = Builtin();
  l.cncList.assign(b.unicom.begin(), b.unicom.end());
  l.telList.assign(b.telecom.begin(), b.telecom.end());
  return l;
}

DialChoice Choice(const char* reach, LineOption ticked) {
  DialChoice c;
  c.reachCode = reach;
  c.ticked = ticked;
  c.userBox = "member";
  c.freeUser = "mowl";
  c.cncip = "CNC-FAST";
  c.telip = "TEL-FAST";
  c.bestServer = "BEST";
  for (ListChoice& l : c.lists) l = {"点右侧手工选择线路→", -1};
  return c;
}

const DialTarget kPrevious{"PREVIOUS", "PREVIOUS-FILE", 9};

struct Case {
  const char* name;
  const char* reach;
  LineOption ticked;
  int list;  // which list gets `text` and `index`
  const char* text;
  int index;
  const char* server;
  const char* lineFile;
  int32_t userline;
};

TEST(PrepareDialTest, ChoiceToServerSelectorAndLine) {
  const Case cases[] = {
      // A downloaded list: automatic entries and chosen entries by position.
      {"115 unicom automatic", "115", LineOption::kUnicom, 0, "已自动选择 为电信加速", 2, "CNC-FAST", kLineTelecomRanges, 0},
      {"115 unicom chosen", "115", LineOption::kUnicom, 0, "u2(5ms)优", 1, "1.0.0.2", kLineTelecomRanges, 0},
      {"218 telecom chosen", "218", LineOption::kTelecom, 1, "t1(5ms)优", 0, "2.0.0.1", kLineUnicomRanges, 1},
      {"115 telecom automatic", "115", LineOption::kTelecom, 1, "已自动选择 为网通加速", 1, "TEL-FAST", kLineUnicomRanges, 1},
      {"115 game automatic", "115", LineOption::kGame, 2, "已自动选择 为网游加速", 3, "BEST", kLineGame, 2},
      {"115 game telecom server", "115", LineOption::kGame, 2, "t1(5ms)优", 2, "2.0.0.1", kLineGame, 2},
      {"115 all chosen keeps the user line", "115", LineOption::kAll, 3, "u1(5ms)优", 0, "1.0.0.1", kLineAll, 9},
      // Nothing selected or a position past the array: the server stays, the selector is set.
      {"115 unicom nothing selected", "115", LineOption::kUnicom, 0, "点右侧手工选择线路→", -1, "PREVIOUS",
       kLineTelecomRanges, 0},
      {"115 game past the array", "115", LineOption::kGame, 2, "x", 7, "PREVIOUS", kLineGame, 2},
      // No option ticked (a load after a drop): everything as the previous dial left it.
      {"115 no option", "115", LineOption::kNone, 0, "", -1, "PREVIOUS", "PREVIOUS-FILE", 9},
  };
  for (const Case& c : cases) {
    DialChoice choice = Choice(c.reach, c.ticked);
    choice.lists[static_cast<size_t>(c.list)] = {c.text, c.index};
    const DialPlan plan = PrepareDial(choice, Downloaded(), Builtin(), kPrevious);
    EXPECT_EQ(plan.target.dialServer, c.server) << c.name;
    EXPECT_EQ(plan.target.lineFile, c.lineFile) << c.name;
    EXPECT_EQ(plan.target.userline, c.userline) << c.name;
    EXPECT_FALSE(plan.freeWholeNetwork) << c.name;
  }
}

TEST(PrepareDialTest, NoServerAnsweredChoosesByTheBuiltinTexts) {
  const Case cases[] = {
      {"unicom line 3", "101", LineOption::kUnicom, 0, "联通3号线路(20ms)优", 2, "10.1.0.3", kLineTelecomRanges, 0},
      {"unicom automatic", "101", LineOption::kUnicom, 0, "由系统自动选择线路", 8, "CNC-FAST", kLineTelecomRanges, 0},
      {"telecom line 8", "101", LineOption::kTelecom, 1, "电信8号线路(9999ms)差", 7, "10.2.0.8", kLineUnicomRanges, 1},
      // The game option: only the two carriers are known, the Telecom list decides.
      {"game uses the telecom list", "101", LineOption::kGame, 1, "电信2号线路(1ms)优", 1, "10.2.0.2", kLineUnicomRanges, 1},
      // After a drop no option is ticked: the previous server with the Unicom-ranges selector,
      // since the Telecom list's hint text names no line.
      {"no option after a drop", "101", LineOption::kNone, 1, "点右侧手工选择线路→", -1, "PREVIOUS", kLineUnicomRanges, 1},
      {"unknown text keeps the server", "101", LineOption::kUnicom, 0, "联通9号线路", 0, "PREVIOUS", kLineTelecomRanges, 0},
  };
  for (const Case& c : cases) {
    DialChoice choice = Choice(c.reach, c.ticked);
    choice.lists[static_cast<size_t>(c.list)] = {c.text, c.index};
    const DialPlan plan = PrepareDial(choice, BuiltinLists(), Builtin(), kPrevious);
    EXPECT_EQ(plan.target.dialServer, c.server) << c.name;
    EXPECT_EQ(plan.target.lineFile, c.lineFile) << c.name;
    EXPECT_EQ(plan.target.userline, c.userline) << c.name;
  }
}

TEST(PrepareDialTest, BuiltinListsUnderAnAnsweringServer) {
  // An empty download leaves the built-in lists: numbered lines resolve by position, and the
  // automatic entry (position 8, past the eight addresses) dials the carrier's fastest server.
  DialChoice choice = Choice("115", LineOption::kTelecom);
  choice.lists[1] = {"电信2号线路(3ms)优", 1};
  EXPECT_EQ(PrepareDial(choice, BuiltinLists(), Builtin(), kPrevious).target.dialServer, "10.2.0.2");
  choice.lists[1] = {"由系统自动选择线路", 8};
  EXPECT_EQ(PrepareDial(choice, BuiltinLists(), Builtin(), kPrevious).target.dialServer, "TEL-FAST");
}

// A choice that gives no address, before any dial left one, dials the fastest server: an empty
// address is never dialled.
TEST(PrepareDialTest, NoAddressFromTheChoiceFallsBackToTheBestServer) {
  const DialTarget none{"", "PREVIOUS-FILE", 9};
  const Case cases[] = {
      // The built-in lists leave the game and whole-network lists empty.
      {"115 game, empty list", "115", LineOption::kGame, 2, "点右侧手工选择线路→", -1, "BEST", kLineGame, 2},
      {"218 all, empty list", "218", LineOption::kAll, 3, "点右侧手工选择线路→", -1, "BEST", kLineAll, 9},
      {"115 unicom, past the array", "115", LineOption::kUnicom, 0, "x", 9, "BEST", kLineTelecomRanges, 0},
      {"101 unknown text", "101", LineOption::kUnicom, 0, "联通9号线路", 0, "BEST", kLineTelecomRanges, 0},
      {"115 no option", "115", LineOption::kNone, 0, "", -1, "BEST", "PREVIOUS-FILE", 9},
  };
  for (const Case& c : cases) {
    DialChoice choice = Choice(c.reach, c.ticked);
    choice.lists[static_cast<size_t>(c.list)] = {c.text, c.index};
    const DialPlan plan = PrepareDial(choice, c.reach == std::string("101") ? BuiltinLists() : Downloaded(),
                                      Builtin(), none);
    EXPECT_EQ(plan.target.dialServer, c.server) << c.name;
    EXPECT_EQ(plan.target.lineFile, c.lineFile) << c.name;
    EXPECT_EQ(plan.target.userline, c.userline) << c.name;
  }
  // The free account's refused whole-network line on the first connect of the run.
  DialChoice free = Choice("115", LineOption::kAll);
  free.userBox = "mowl";
  free.lists[3] = {"u1(5ms)优", 0};
  const DialPlan plan = PrepareDial(free, Downloaded(), Builtin(), none);
  EXPECT_TRUE(plan.freeWholeNetwork);
  EXPECT_EQ(plan.target.dialServer, "BEST");
  EXPECT_EQ(plan.target.lineFile, kLineNone);
  // An automatic entry whose carrier has no fastest server yet gives the best server too.
  DialChoice automatic = Choice("115", LineOption::kUnicom);
  automatic.cncip = "";
  automatic.lists[0] = {"已自动选择 为电信加速", 2};
  EXPECT_EQ(PrepareDial(automatic, Downloaded(), Builtin(), none).target.dialServer, "BEST");
  // With no best server either, the plan has no address, and nothing is dialled.
  automatic.bestServer = "";
  EXPECT_EQ(PrepareDial(automatic, Downloaded(), Builtin(), none).target.dialServer, "");
}

TEST(PrepareDialTest, FreeAccountOnTheWholeNetworkLineDialsWithoutRoutes) {
  DialChoice choice = Choice("115", LineOption::kAll);
  choice.userBox = "mowl";
  choice.lists[3] = {"u1(5ms)优", 0};
  const DialPlan plan = PrepareDial(choice, Downloaded(), Builtin(), kPrevious);
  EXPECT_TRUE(plan.freeWholeNetwork);
  EXPECT_EQ(plan.target.lineFile, kLineNone);
  EXPECT_EQ(plan.target.dialServer, "PREVIOUS");
  // A name that differs in case is a paying account.
  choice.userBox = "Mowl";
  EXPECT_FALSE(PrepareDial(choice, Downloaded(), Builtin(), kPrevious).freeWholeNetwork);
}

TEST(PrepareDialTest, ModeOptionGivesModeAndStrategy) {
  DialChoice choice = Choice("115", LineOption::kNone);
  choice.modeOneTicked = true;
  DialPlan plan = PrepareDial(choice, Downloaded(), Builtin(), kPrevious);
  EXPECT_EQ(plan.intMode, 0);
  EXPECT_EQ(plan.vpnStrategy, 2);
  choice.modeOneTicked = false;
  plan = PrepareDial(choice, Downloaded(), Builtin(), kPrevious);
  EXPECT_EQ(plan.intMode, 1);
  EXPECT_EQ(plan.vpnStrategy, 4);
}

TEST(FirstCharsTest, CountsWholeCharacters) {
  EXPECT_EQ(FirstChars("由系统自动选择线路", 6), "由系统自动选");
  EXPECT_EQ(FirstChars("联通1号线路(35ms)优", 6), "联通1号线路");
  EXPECT_EQ(FirstChars("ab", 6), "ab");
  EXPECT_EQ(FirstChars("", 5), "");
}

}  // namespace
}  // namespace corvane::form1
