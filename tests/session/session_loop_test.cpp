#include "session/session_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "session/session_texts.h"

namespace corvane::session {
namespace {

RAS_STATS Stats(uint32_t sent, uint32_t received, uint32_t durationMs) {
  RAS_STATS s{};
  s.dwSize = kRasStatsSize;
  s.dwBytesXmited = sent;
  s.dwBytesRcved = received;
  s.dwConnectDuration = durationMs;
  return s;
}

class SessionLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    context.intMode = 1;
    context.bProbeOpen = 1;
    context.bConnected = 0;
    context.RasStats.dwSize = 0;
    // Leftovers of an earlier session that the load must clear.
    state.lngLastSent = 99;
    state.dwLastSentCounter = 99;
    state.dwLastReceivedCounter = 99;
    state.lngMaxSpeed = 99;
    state.intDropCount = 2;
    state.bConflict = 1;
    state.bExit = 1;
    state.intWill = 1;
    BeginSession(state, context, LocalTime{2012, 9, 3, 8, 5, 7});
  }
 public:
  ConnectedTick Tick(const RAS_STATS& s, bool paying = true, const char* reach = "115") {
    return RunConnectedTick(state, s, paying, reach, ",");
  }
  SessionContext context;
  SessionWindowState state;
};

TEST_F(SessionLoop, LoadResetsTheSession) {
  EXPECT_EQ(state.lngTicks, 1);
  EXPECT_EQ(state.lngLastSent, 0);
  EXPECT_EQ(state.dwLastSentCounter, 0u);
  EXPECT_EQ(state.dwLastReceivedCounter, 0u);
  EXPECT_EQ(state.lngMaxSpeed, 0);
  EXPECT_EQ(state.intDropCount, 0);
  EXPECT_EQ(state.bConflict, 0);
  EXPECT_EQ(state.bExit, 0);
  EXPECT_EQ(state.intWill, 0);
  EXPECT_EQ(state.strStartDate, "2012-9-3 8:5:7");
  EXPECT_EQ(state.strModeText, "(内网模式)");
  EXPECT_EQ(context.bProbeOpen, 0);
  EXPECT_EQ(context.bConnected, 1);
  EXPECT_EQ(context.RasStats.dwSize, 60u);
}

// A redial's new window: the statistics record keeps nothing of the old connection, so neither
// the load's on-line time nor a drop before the first good read carries the old figures.
TEST(SessionStart, StartsFromZeroedStatistics) {
  SessionContext context;
  context.RasStats.dwSize = 0;
  context.RasStats.dwBytesXmited = 123456;
  context.RasStats.dwBytesRcved = 654321;
  context.RasStats.dwFramesXmited = 7;
  context.RasStats.dwBps = 33600;
  context.RasStats.dwConnectDuration = 3600000;
  SessionWindowState state;
  BeginSession(state, context, LocalTime{2012, 9, 3, 8, 5, 7});
  RAS_STATS zeroed{};
  zeroed.dwSize = kRasStatsSize;
  EXPECT_EQ(std::memcmp(&context.RasStats, &zeroed, sizeof zeroed), 0);
}

TEST_F(SessionLoop, FirstTickCountsEverythingSinceTheDialThenPerSecondRates) {
  ConnectedTick t = Tick(Stats(30000, 90000, 12345));
  EXPECT_EQ(state.lngSendRate, 30000);
  EXPECT_EQ(state.lngRecvRate, 80000);  // clamped after the level was chosen
  EXPECT_EQ(state.lngTotalRate, 120000);
  EXPECT_EQ(state.lngMaxSpeed, 120000);
  EXPECT_EQ(t.trayLevel, 14);
  EXPECT_EQ(t.recvBar, 176);
  EXPECT_EQ(t.sendBar, 66);
  EXPECT_EQ(t.sendTip, "240kbps");
  EXPECT_EQ(t.recvTip, "640kbps");
  EXPECT_EQ(t.sentText, "30,000");
  EXPECT_EQ(t.receivedText, "90,000");
  EXPECT_EQ(t.onlineText, "0天0小时0分12秒");
  EXPECT_EQ(t.stateText, "Corvo已连接上(内网模式)");
  EXPECT_EQ(state.lngKeepTime, 12);

  t = Tick(Stats(31000, 93000, 13345));
  EXPECT_EQ(state.lngTotalRate, 4000);
  EXPECT_EQ(state.lngMaxSpeed, 120000);  // the largest rate stays
  EXPECT_EQ(t.trayLevel, 1);
  EXPECT_EQ(state.lngLastSent, 31000);
  EXPECT_EQ(state.lngLastReceived, 93000);

  t = Tick(Stats(31000, 93000, 14345));
  EXPECT_EQ(t.trayLevel, 0);  // nothing moved: the idle picture, set again
}

TEST_F(SessionLoop, CountersThatGoBackwardsGiveNoLevelAndKeepTheBars) {
  (void)Tick(Stats(5000, 5000, 1000));
  const ConnectedTick t = Tick(Stats(1000, 1000, 2000));
  EXPECT_LT(state.lngTotalRate, 0);
  EXPECT_FALSE(t.trayLevel.has_value());
  EXPECT_FALSE(t.sendBar.has_value());
  EXPECT_FALSE(t.recvBar.has_value());
}

// A long session's steady 1000 bytes a tick while a counter passes 2^31 and wraps at 2^32: every
// tick's rate is the difference over the tick, so level 1 and 8kbps throughout, and the largest
// rate does not climb. The totals shown are the counters; those reported stop at 2147483647.
TEST_F(SessionLoop, SteadyRatesWhileTheCountersPassTheSignedRangeAndWrap) {
  constexpr uint32_t kHalf = 2147483648u;  // 2^31
  struct Row {
    const char* what;
    std::vector<uint32_t> sent, received;  // the counters at each tick
    int32_t sendRate, recvRate;            // from the second tick on
    const char* sendTip;
    const char* recvTip;
  };
  const std::vector<Row> rows = {
      {"sent passes 2^31",
       {kHalf - 2000, kHalf - 1000, kHalf, kHalf + 1000, kHalf + 2000, kHalf + 3000},
       {0, 0, 0, 0, 0, 0}, 1000, 0, "8kbps", "0kbps"},
      {"received wraps at 2^32",
       {0, 0, 0, 0, 0, 0},
       {4294965296u, 4294966296u, 0, 1000, 2000, 3000}, 0, 1000, "0kbps", "8kbps"},
      {"both at once, 500 each way",
       {kHalf - 1000, kHalf - 500, kHalf, kHalf + 500, kHalf + 1000, kHalf + 1500},
       {4294966296u, 4294966796u, 0, 500, 1000, 1500}, 500, 500, "4kbps", "4kbps"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SessionWindowState fresh;
    BeginSession(fresh, context, LocalTime{2012, 9, 3, 8, 5, 7});
    state = fresh;
    // The first tick stands for the session's long past; the maximum it leaves must stay.
    (void)Tick(Stats(row.sent[0], row.received[0], 0));
    const int32_t maxBefore = state.lngMaxSpeed;
    for (size_t i = 1; i < row.sent.size(); ++i) {
      SCOPED_TRACE(i);
      const ConnectedTick t = Tick(Stats(row.sent[i], row.received[i], 0));
      EXPECT_EQ(state.lngTotalRate, 1000);
      EXPECT_EQ(t.trayLevel, 1);
      EXPECT_EQ(state.lngSendRate, row.sendRate);
      EXPECT_EQ(state.lngRecvRate, row.recvRate);
      EXPECT_EQ(t.sendTip, row.sendTip);
      EXPECT_EQ(t.recvTip, row.recvTip);
      EXPECT_EQ(state.lngMaxSpeed, std::max(maxBefore, int32_t{1000}));
      EXPECT_EQ(t.sentText, GroupedTotal(row.sent[i], ","));
      EXPECT_EQ(state.lngLastSent,
                static_cast<int32_t>(std::min<uint32_t>(row.sent[i], 2147483647u)));
      EXPECT_EQ(state.lngLastReceived,
                static_cast<int32_t>(std::min<uint32_t>(row.received[i], 2147483647u)));
    }
  }
}

// Which connected ticks do the minute's work, for each kind of account and reach code.
std::vector<int> MinuteTicks(SessionLoop& t, bool paying, const char* reach, bool notice,
                             int ticks) {
  std::vector<int> at;
  for (int i = 1; i <= ticks; ++i) {
    const ConnectedTick tick = t.Tick(Stats(0, 0, 0), paying, reach);
    if (notice ? tick.sendOnlineNotice : tick.checkServices) at.push_back(i);
  }
  return at;
}

TEST_F(SessionLoop, MinuteWorkOnThe59thConnectedTickThenEvery60) {
  const struct {
    bool paying;
    const char* reach;
    std::vector<int> notices;
    std::vector<int> checks;
  } cases[] = {
      {true, "115", {59, 119}, {59, 119}},
      {true, "218", {59, 119}, {59, 119}},
      {true, "101", {}, {59, 119}},  // no notice without a server, the check still runs
      {false, "115", {}, {}},        // the free account: neither
  };
  for (const auto& c : cases) {
    SetUp();
    SessionLoop& self = *this;
    EXPECT_EQ(MinuteTicks(self, c.paying, c.reach, true, 130), c.notices) << c.reach << c.paying;
    SetUp();
    EXPECT_EQ(MinuteTicks(self, c.paying, c.reach, false, 130), c.checks) << c.reach << c.paying;
  }
}

TEST_F(SessionLoop, TicksWithoutStatisticsDelayTheMinute) {
  for (int i = 0; i < 58; ++i) (void)Tick(Stats(0, 0, 0));
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(state.lngTicks, 59);  // not advanced by the failed ticks
  EXPECT_TRUE(Tick(Stats(0, 0, 0)).sendOnlineNotice);
}

TEST_F(SessionLoop, ThirdTickInARowWithoutStatisticsEndsTheSession) {
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kEndSession);
}

TEST_F(SessionLoop, ConnectedTickStartsTheDropCountAgain) {
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  (void)Tick(Stats(0, 0, 0));
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kCounted);
  EXPECT_EQ(RunDropTick(state), DropStep::kEndSession);
}

TEST_F(SessionLoop, AfterTheDrop) {
  const struct {
    int16_t conflict;
    bool free;
    bool login, limit, conflictNotice;
  } cases[] = {
      {0, false, true, false, false},
      {0, true, true, true, false},
      {1, false, false, false, true},
      {1, true, false, false, true},
  };
  for (const auto& c : cases) {
    state.bConflict = c.conflict;
    const AfterDrop a = DecideAfterDrop(state, c.free);
    EXPECT_EQ(a.showLogin, c.login);
    EXPECT_EQ(a.freeLimitNotice, c.limit);
    EXPECT_EQ(a.conflictNotice, c.conflictNotice);
  }
}

TEST_F(SessionLoop, CloseHidesUntilTheExitFlagOrTheEndOfWindows) {
  EXPECT_EQ(DecideClose(state, false), CloseAction::kHide);
  EXPECT_EQ(DecideClose(state, true), CloseAction::kEndSession);
  state.bExit = 1;
  EXPECT_EQ(DecideClose(state, false), CloseAction::kEndSession);
}

TEST_F(SessionLoop, DisconnectHangsUpOnlyAConnectedSession) {
  const struct {
    bool connected, free;
    bool hangUp, stamp;
  } cases[] = {
      {true, false, true, false},
      {true, true, true, true},
      {false, true, false, false},  // a drop is being counted
      {false, false, false, false},
  };
  for (const auto& c : cases) {
    SetUp();
    const DisconnectPlan p = PlanDisconnect(state, c.connected, c.free);
    EXPECT_EQ(p.hangUp, c.hangUp);
    EXPECT_EQ(p.writeWaitStamp, c.stamp);
    EXPECT_EQ(state.intWill, 1);
    EXPECT_EQ(state.bExit, 1);
    EXPECT_EQ(DecideClose(state, false), CloseAction::kEndSession);
  }
}

TEST_F(SessionLoop, EndFiguresCarryTheLastTickAndTheReportDate) {
  (void)Tick(Stats(1000, 3000, 5000));
  (void)Tick(Stats(1500, 3500, 6900));
  state.intWill = 1;
  const SessionFigures f = EndFigures(state);
  EXPECT_EQ(f.strStartDate, "2012-9-3n8:5:7");
  EXPECT_EQ(state.strStartDate, "2012-9-3n8:5:7");  // the variable itself changes
  EXPECT_EQ(f.lngKeepTime, 6);
  EXPECT_EQ(f.lngLastSent, 1500);
  EXPECT_EQ(f.lngLastReceived, 3500);
  EXPECT_EQ(f.lngMaxSpeed, 4000);
  EXPECT_EQ(f.intWill, 1);
}

TEST(AccountTexts, PayingAndFree) {
  EXPECT_EQ(TipText("bob", false), "Corvane已连接-bob(VIP)");
  EXPECT_EQ(TipText("mowl", true), "Corvane已连接-免费帐号(有流量及时间限制)");
  EXPECT_EQ(AccountKindText(false), "您是VIP用户");
  EXPECT_EQ(AccountKindText(true), "本帐号有流量及时间限制");
  const struct {
    const char* reply;
    const char* text;
  } cases[] = {
      {"120", "bob(登陆时剩余120小时)"},
      {"12.5", "bob(登陆时剩余12.5小时)"},
      // Line ends, tabs and blanks around the number never reach the screen.
      {"120\r\n", "bob(登陆时剩余120小时)"},
      {"\t 120 \n", "bob(登陆时剩余120小时)"},
      {"", "bob"},
      {"expired", "bob"},
      {"120 hours", "bob"},
  };
  for (const auto& c : cases) EXPECT_EQ(AccountText("bob", false, c.reply), c.text) << c.reply;
  EXPECT_EQ(AccountText("mowl", true, "120"), "Corvane免费帐号");
}

TEST(ServiceConflicts, EitherServiceRunning) {
  EXPECT_TRUE(ServiceConflicts("Running", "Failed"));
  EXPECT_TRUE(ServiceConflicts("Stopped", "Running"));
  EXPECT_FALSE(ServiceConflicts("Failed", "Failed"));
  EXPECT_FALSE(ServiceConflicts("Paused", "Stopped"));
}

}  // namespace
}  // namespace corvane::session
