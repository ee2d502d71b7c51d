#include "substitutes/rasapi32/scenario.h"

#include <gtest/gtest.h>

namespace corvane::substitute {
namespace {

std::vector<uint32_t> States(const Scenario& s) {
  std::vector<uint32_t> v;
  for (const DialStep& st : s.steps) v.push_back(st.state);
  return v;
}

TEST(ParseScenario, EmptyGivesASuccessfulDialThatStaysUp) {
  const Scenario s = ParseScenario("");
  // Also states that have no text of the client's, as a dial on Windows reports them.
  EXPECT_EQ(States(s), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 18, 8192}));
  for (const DialStep& st : s.steps) {
    EXPECT_EQ(st.error, 0u);
    EXPECT_EQ(st.delayMs, 400u);
  }
  EXPECT_EQ(s.dropAfterSeconds, 0u);
  EXPECT_EQ(s.dialResult, 0u);
}

TEST(ParseScenario, StepsDelaysErrorsAndSettings) {
  std::string problems;
  const Scenario s = ParseScenario(
      "# a failing dial\n"
      "step_delay 40\n"
      "state 0\n"
      "state 1 lag 300\n"
      "state 2 delay 700 error 691   # the error ends it\n"
      "state 3 blind_lag 900\n"
      "drop_after 5\n"
      "tx_rate 10\n"
      "rx_rate 20\n"
      "tunnel_ip 10.1.2.3\n"
      "dial_result 623\n"
      "dial_return_delay 1500\n"
      "set_entry_result 87\n"
      "set_credentials_result 5\n",
      &problems);
  EXPECT_EQ(problems, "");
  ASSERT_EQ(s.steps.size(), 4u);
  EXPECT_EQ(s.steps[0].delayMs, 40u);
  EXPECT_EQ(s.steps[0].lagMs, 0u);
  EXPECT_EQ(s.steps[1].delayMs, 40u);
  EXPECT_EQ(s.steps[1].lagMs, 300u);
  EXPECT_FALSE(s.steps[1].lagIgnoresHangUp);
  EXPECT_EQ(s.steps[2].state, 2u);
  EXPECT_EQ(s.steps[2].delayMs, 700u);
  EXPECT_EQ(s.steps[2].error, 691u);
  EXPECT_EQ(s.steps[3].lagMs, 900u);
  EXPECT_TRUE(s.steps[3].lagIgnoresHangUp);
  EXPECT_EQ(s.dropAfterSeconds, 5u);
  EXPECT_EQ(s.txRate, 10u);
  EXPECT_EQ(s.rxRate, 20u);
  EXPECT_EQ(s.tunnelIp, "10.1.2.3");
  EXPECT_EQ(s.dialResult, 623u);
  EXPECT_EQ(s.dialReturnDelayMs, 1500u);
  EXPECT_EQ(s.setEntryResult, 87u);
  EXPECT_EQ(s.setCredentialsResult, 5u);
}

TEST(ParseScenario, BadLinesAreSkippedAndNamed) {
  const char* bad[] = {
      "state", "state x", "state 2 delay", "state 2 colour 3", "state 2 lag", "state 2 lag x", "state 2 blind_lag x", "drop_after -1", "drop_after 99999999999",
      "tx_rate", "unknown 1", "tunnel_ip 1234567890.1234567", "state 4294967296",
      "leak", "leak fonts", "leak memory", "leak memory 0", "leak gdi 2",
  };
  for (const char* line : bad) {
    std::string problems;
    const Scenario s = ParseScenario(std::string(line) + "\nstate 8192\n", &problems);
    EXPECT_NE(problems, "") << line;
    EXPECT_EQ(States(s), std::vector<uint32_t>{8192}) << line;
    EXPECT_EQ(s.dropAfterSeconds, 0u) << line;
    EXPECT_FALSE(s.leakHandle || s.leakGdi || s.leakUser || s.leakMemoryKib) << line;
  }
}

TEST(ParseScenario, LeaksOfEachKind) {
  const Scenario none = ParseScenario("");
  EXPECT_FALSE(none.leakHandle || none.leakGdi || none.leakUser || none.leakMemoryKib);
  std::string problems;
  const Scenario s = ParseScenario("leak handle\nleak gdi\nleak user\nleak memory 128\n", &problems);
  EXPECT_EQ(problems, "");
  EXPECT_TRUE(s.leakHandle && s.leakGdi && s.leakUser);
  EXPECT_EQ(s.leakMemoryKib, 128u);
}

}  // namespace
}  // namespace corvane::substitute
