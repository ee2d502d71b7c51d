#include "session/session_loop.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST_F(SessionLoop, TotalsBeyondTheSignedRangeDoNotTurnNegative) {
  (void)Tick(Stats(4000000000u, 0, 0));
  EXPECT_EQ(state.lngLastSent, 2147483647);
  EXPECT_GE(state.lngMaxSpeed, 0);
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
