#include "system/free_account.h"

#include <gtest/gtest.h>

#include "system/config.h"

namespace corvane {
namespace {

struct MinuteCase {
  LocalTime t;
  std::int32_t minutes;
};

TEST(FreeAccount, MinutesSince1980CountMinuteBoundaries) {
  const MinuteCase cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0},
      {{1980, 1, 1, 0, 0, 59}, 0},  // the seconds are dropped
      {{1980, 1, 1, 0, 1, 0}, 1},
      {{1980, 1, 1, 23, 59, 59}, 1439},
      {{1980, 1, 2, 0, 0, 0}, 1440},
      {{1980, 3, 1, 0, 0, 0}, (31 + 29) * 1440},  // 1980 is a leap year
      {{1981, 1, 1, 0, 0, 0}, 366 * 1440},
      {{2000, 3, 1, 0, 0, 0}, 7305 * 1440 + 60 * 1440},  // 2000 is a leap year too
      {{2012, 10, 1, 8, 30, 15}, 11962 * 1440 + 8 * 60 + 30},
      {{1979, 12, 31, 23, 59, 0}, -1},
  };
  for (const MinuteCase& c : cases)
    EXPECT_EQ(MinutesSince1980(c.t), c.minutes)
        << c.t.year << "-" << c.t.month << "-" << c.t.day << " " << c.t.hour << ":" << c.t.minute;
}

TEST(FreeAccount, CurrentMinutesAreAfter2020) {
  // 2020-01-01 00:00 is 14610 days after 1980-01-01.
  EXPECT_GT(CurrentMinutesSince1980(), 14610 * 1440);
}

struct WaitCase {
  std::int32_t now;
  std::int32_t stamp;
  bool mustWait;
};

TEST(FreeAccount, WaitsUntilMoreThanTwoMinutesPassed) {
  const std::int32_t m = 24'000'000;
  const WaitCase cases[] = {
      {m, m, true},
      {m + 1, m, true},
      {m + 2, m, true},   // two minutes ago: refused
      {m + 3, m, false},  // three minutes ago: dials
      {m + 1000, m, false},
      // A stamp a little ahead of the clock still waits until the clock passes it ...
      {m, m + 1, true},
      {m, m + kFreeWaitFutureSlackMinutes, true},
      // ... one further ahead (the clock was set back) counts as no stamp.
      {m, m + kFreeWaitFutureSlackMinutes + 1, false},
      {m, m + 600, false},
      {m, kMissingFreeWaitStamp, false},
      {2, INT32_MIN, false},  // no overflow on absurd stamps
      {INT32_MIN, INT32_MAX, false},
  };
  for (const WaitCase& c : cases)
    EXPECT_EQ(FreeAccountMustWait(c.now, c.stamp), c.mustWait) << c.now << " - " << c.stamp;
}

TEST(FreeAccount, StampFromARegistryRead) {
  EXPECT_EQ(FreeWaitStamp(RegistryResult(std::int32_t{12345})), 12345);
  EXPECT_EQ(FreeWaitStamp(RegistryErrorResult()), kMissingFreeWaitStamp);
  EXPECT_EQ(FreeWaitStamp(RegistryResult()), kMissingFreeWaitStamp);
  EXPECT_EQ(FreeWaitStamp(RegistryResult(std::string("12345"))), kMissingFreeWaitStamp);
  // A missing stamp lets the free account connect at once.
  EXPECT_FALSE(FreeAccountMustWait(CurrentMinutesSince1980(), FreeWaitStamp(RegistryErrorResult())));
}

TEST(FreeAccount, RecognisedByItsExactName) {
  struct Case {
    const char* user;
    bool free;
  } const cases[] = {
      {"mowl", true}, {"Mowl", false}, {"MOWL", false}, {" mowl", false}, {"mowl ", false}, {"", false},
      {"mowl2", false}, {"mow", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsFreeUser(c.user, "mowl"), c.free) << c.user;
    EXPECT_EQ(MayAutoRedial(c.user), !c.free) << c.user;
    EXPECT_EQ(MayUseWholeNetworkLine(c.user), !c.free) << c.user;
    EXPECT_EQ(SendsSessionReports(c.user), !c.free) << c.user;
  }
}

TEST(FreeAccount, FollowsTheConfiguredName) {
  const Configuration saved = Config();
  Configuration c = DefaultConfiguration();
  c.FREE_USER = "免费";
  SetConfig(c);
  EXPECT_TRUE(IsFreeUser("免费"));
  EXPECT_FALSE(IsFreeUser("mowl"));
  SetConfig(saved);
}

TEST(FreeAccount, SubstituteCredentialsOnlyForOwnAccountsWithoutTheAccountServer) {
  struct Case {
    const char* user;
    const char* reach;
    bool substitute;
  } const cases[] = {
      {"alice", "115", false}, {"alice", "218", true}, {"alice", "101", true},
      {"mowl", "115", false},  {"mowl", "218", false}, {"mowl", "101", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UsesSubstituteCredentials(c.user, c.reach), c.substitute) << c.user << c.reach;
}

}  // namespace
}  // namespace corvane
