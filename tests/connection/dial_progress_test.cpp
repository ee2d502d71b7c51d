#include <gtest/gtest.h>

#include <atomic>

#include "connection/dial_function.h"
#include "fake_ras.h"

namespace corvane {
namespace {

using testing::ScopedFakeRas;

std::atomic<int> g_waits{0};
std::atomic<uint32_t> g_lastWait{0};
void RecordWait(uint32_t ms) {
  g_waits++;
  g_lastWait = ms;
}

class DialProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_waits = 0;
    g_lastWait = 0;
    DialFunction::SetErrorWait(&RecordWait);
  }
  void TearDown() override { DialFunction::SetErrorWait(nullptr); }
  ScopedFakeRas ras;
};

struct Report {
  uint32_t state;
  uint32_t error;
};

struct SequenceCase {
  const char* name;
  int16_t dialingBefore;
  int16_t connectDoneBefore;
  std::vector<Report> reports;
  const char* text;
  bool countRestarted;  // intDialSeconds went from 7 to 0
  int16_t dialing;
  int16_t connectDone;
  int failures;  // reports that deleted the entry, hung up and waited
};

TEST_F(DialProgressTest, SequencesOfReports) {
  const std::string defaultText = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码";
  const SequenceCase cases[] = {
      {"whole dial", 1, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {5, 0}, {14, 0}, {8192, 0}}, "连接已成功建立。", true, 0,
       1, 0},
      {"second connected report", 0, 1, {{8192, 0}}, "连接已成功建立。", true, 0, 1, 0},
      {"second connected report while a new dial runs", 1, 1, {{8192, 0}}, "连接已成功建立。", true, 1, 1, 0},
      {"error with state 2", 1, 0, {{2, 691}},
       "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接", true, 0, 0, 1},
      {"error outside the table", 1, 0, {{0, 0}, {2, 629}}, nullptr, true, 0, 0, 1},
      {"password expired without error", 1, 0, {{4099, 0}}, "用户名和密码错误。", false, 1, 0, 0},
      {"disconnected", 1, 0, {{8193, 0}}, "连接已断开。", false, 1, 0, 0},
      {"unnamed state leaves all", 1, 0, {{4, 0}}, "before", false, 1, 0, 0},
      {"error with an unnamed state", 1, 0, {{4, 619}},
       "端口被占,请切换模式并手工选择不同线路.若无效则需重启电脑和路由", false, 0, 0, 1},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedFakeRas local;
    g_waits = 0;
    SessionContext& s = Session();
    s.hRasConn.store(0x77);
    s.strDialState.Set("before");
    s.intDialSeconds.store(7);
    s.bDialing.store(c.dialingBefore);
    s.bConnectDone.store(c.connectDoneBefore);
    for (const Report& r : c.reports) DialFunction::DialProgress(0xCCCD, r.state, r.error);

    const std::string expected = c.text ? c.text : defaultText + "629";
    EXPECT_EQ(s.strDialState.Get(), expected);
    EXPECT_EQ(s.intDialSeconds.load(), c.countRestarted ? 0 : 7);
    EXPECT_EQ(s.bDialing.load(), c.dialing);
    EXPECT_EQ(s.bConnectDone.load(), c.connectDone);
    EXPECT_EQ(g_waits.load(), c.failures);

    std::vector<std::string> expectedCalls;
    for (int i = 0; i < c.failures; ++i) {
      expectedCalls.push_back("DeleteEntry");
      expectedCalls.push_back("HangUp");
    }
    EXPECT_EQ(local.fake.CallNames(), expectedCalls);
  }
}

TEST_F(DialProgressTest, ErrorDeletesQvlxHangsUpTheCurrentHandleAndWaitsOneSecond) {
  Session().hRasConn.store(0x1234);
  Session().bDialing.store(1);
  DialFunction::DialProgress(0, 3, 769);
  const auto calls = ras.fake.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, "DeleteEntry");
  EXPECT_EQ(calls[0].entry, "qvlx");
  EXPECT_EQ(calls[1].name, "HangUp");
  EXPECT_EQ(calls[1].handle, 0x1234u);
  EXPECT_EQ(g_waits.load(), 1);
  EXPECT_EQ(g_lastWait.load(), 1000u);
  EXPECT_EQ(Session().strDialState.Get(), "没找到服务器。请尝试手工选择连接");
}

testing::FakeRas* g_waitingFake = nullptr;
void WaitInTheCallList(uint32_t ms) { g_waitingFake->RecordWait(ms); }

// The wait belongs after the hang-up: the dial-up service gets the port back before the one
// second passes, not after.
TEST_F(DialProgressTest, ErrorPathDeletesThenHangsUpThenWaitsOneSecond) {
  g_waitingFake = &ras.fake;
  DialFunction::SetErrorWait(&WaitInTheCallList);
  Session().hRasConn.store(0x4321);
  Session().bDialing.store(1);
  DialFunction::DialProgress(0, 2, 678);
  const auto calls = ras.fake.Calls();
  EXPECT_EQ(ras.fake.CallNames(), (std::vector<std::string>{"DeleteEntry", "HangUp", "Wait"}));
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].handle, 0x4321u);
  EXPECT_EQ(calls[2].handle, 1000u);
  g_waitingFake = nullptr;
}

// What the dial watch may see while an error is told: the dial no longer running and the error's
// text, never the text with the dial still marked as running. bDialing goes to 0 before the text
// is replaced and once more after it, and all of it before the hang-up. The writes are recorded
// as they happen, in one list with the service's calls; both ways an error comes are told alike.
TEST_F(DialProgressTest, DialingIsClearedBeforeTheErrorTextAndAgainAfterIt) {
  const std::string errorText = "账号或密码错误.请点下方的“账户管理”察看是否过期.意外断网需等一分钟后连接";
  const struct {
    const char* label;
    void (*tell)(testing::FakeRas&);
    std::vector<std::string> calls;
    std::string progressText;  // the text the entry's deletion still sees
  } cases[] = {
      {"the service reports it", [](testing::FakeRas&) { DialFunction::DialProgress(0, 3, 691); },
       {"strDialState", "DeleteEntry", "bDialing", "strDialState", "bDialing", "HangUp"},
       "已经连接Corvo服务器，准备验证身份..."},
      {"the dial fails at once",
       [](testing::FakeRas& fake) {
         fake.dialResult = 691;
         fake.handleOnFailure = true;
         (void)DialFunction::DialEntry("qvlx", "user", "pw", "", "");
       },
       {"Dial", "DeleteEntry", "bDialing", "strDialState", "bDialing", "HangUp"}, "正在连接Corvo服务器..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedFakeRas local;
    Session().hRasConn.store(0x4321);
    Session().bDialing.store(1);
    Session().strDialState.Set("正在连接Corvo服务器...");
    {
      testing::ScopedHandOffRecord record(local.fake);
      c.tell(local.fake);
    }
    const auto calls = local.fake.Calls();
    EXPECT_EQ(local.fake.CallNames(), c.calls);
    if (calls.size() != c.calls.size()) continue;
    EXPECT_EQ(calls[1].dialing, 1);
    EXPECT_EQ(calls[1].dialState, c.progressText);
    EXPECT_EQ(calls[2].dialing, 0);  // cleared while the old text still stands
    EXPECT_EQ(calls[2].dialState, c.progressText);
    EXPECT_EQ(calls[3].dialing, 0);
    EXPECT_EQ(calls[3].dialState, errorText);
    EXPECT_EQ(calls[5].dialing, 0);
    EXPECT_EQ(calls[5].dialState, errorText);
  }
}

// DialEntry hands the service hRasConn itself: a report during RasDialA already sees the new
// handle, so an error hangs up the dial it belongs to.
TEST_F(DialProgressTest, ReportBeforeDialReturnsSeesTheNewHandle) {
  Session().hRasConn.store(0x1111);  // the handle of an earlier connection
  Session().bDialing.store(1);
  ras.fake.nextHandle = 0x2222;
  ras.fake.onDial = [](DialNotifier notify) { notify(0, 2, 678); };
  const RasConnHandle h = DialFunction::DialEntry("qvlx", "user", "pw", "", "");
  EXPECT_EQ(h, 0x2222u);
  EXPECT_EQ(Session().hRasConn.load(), 0x2222u);
  const auto calls = ras.fake.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2].name, "HangUp");
  EXPECT_EQ(calls[2].handle, 0x2222u);
  EXPECT_EQ(Session().bDialing.load(), 0);
}

// RasDialA itself failing (the service stopped, the entry missing) is told like an error report:
// its text, the dial over, the entry deleted. There is no connection to hang up unless the service
// gave a handle all the same.
TEST_F(DialProgressTest, FailingDialIsToldLikeAnErrorReport) {
  const std::string defaultText = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码";
  const struct {
    uint32_t code;
    std::string text;
  } cases[] = {{711, defaultText + "711"}, {623, defaultText + "623"}, {769, "没找到服务器。请尝试手工选择连接"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    ScopedFakeRas local;
    g_waits = 0;
    Session().hRasConn.store(0x1111);  // an earlier connection's handle
    Session().bDialing.store(1);
    Session().strDialState.Set("连接已成功建立。");
    local.fake.dialResult = c.code;
    const RasConnHandle h = DialFunction::DialEntry("qvlx", "user", "pw", "", "");
    EXPECT_EQ(h, 0u);
    EXPECT_EQ(Session().bDialing.load(), 0);
    EXPECT_EQ(Session().bConnectDone.load(), 0);
    EXPECT_EQ(Session().strDialState.Get(), c.text);
    const auto calls = local.fake.Calls();
    ASSERT_EQ(local.fake.CallNames(), (std::vector<std::string>{"Dial", "DeleteEntry"}));
    EXPECT_EQ(calls[1].entry, "qvlx");
    // The wait belongs to the service's thread; here the window's own thread called.
    EXPECT_EQ(g_waits.load(), 0);
  }
}

TEST_F(DialProgressTest, FailingDialWithAHandleHangsItUp) {
  Session().bDialing.store(1);
  ras.fake.nextHandle = 0x3333;
  ras.fake.dialResult = 623;
  ras.fake.handleOnFailure = true;
  const RasConnHandle h = DialFunction::DialEntry("qvlx", "user", "pw", "", "");
  EXPECT_EQ(h, 0x3333u);
  EXPECT_EQ(ras.fake.CallNames(), (std::vector<std::string>{"Dial", "DeleteEntry", "HangUp"}));
  EXPECT_EQ(ras.fake.Calls()[2].handle, 0x3333u);
  EXPECT_EQ(Session().bDialing.load(), 0);
}

// The dial watch keeps counting while its timer runs, also long after a dial ended: the count
// stops at the largest 16-bit value instead of going negative.
TEST(AddDialSecond, CountsUpAndStopsAt32767) {
  const std::pair<int16_t, int16_t> cases[] = {{0, 1}, {7, 8}, {32766, 32767}, {32767, 32767}};
  for (const auto& [before, after] : cases) {
    std::atomic<int16_t> seconds{before};
    EXPECT_EQ(AddDialSecond(seconds), after) << before;
    EXPECT_EQ(seconds.load(), after) << before;
  }
}

}  // namespace
}  // namespace corvane
