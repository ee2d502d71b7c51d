#include "login/login_rules.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "login/login_layout.h"

namespace corvane::form1 {
namespace {

TEST(SessionIdTest, DateWithoutLeadingZerosThenTheRandomPart) {
  const LocalTime t{2012, 9, 3, 8, 5, 7};
  EXPECT_EQ(MakeSessionId(t, 0.5f), "201293857" "0.5");
  EXPECT_EQ(MakeSessionId(t, 0.0f), "201293857" "0");
  const LocalTime late{2026, 12, 31, 23, 59, 59};
  EXPECT_EQ(MakeSessionId(late, 0.25f), "20261231235959" "0.25");
}

// The random part as the identifier carries it: at most seven significant digits, fixed notation,
// no trailing zeros, and still below 1.
TEST(SessionIdTest, RandomPartHasAtMostSevenSignificantDigits) {
  const struct {
    float random;
    const char* text;
  } cases[] = {
      {0.0f, "0"},
      {0.5f, "0.5"},
      {0.1f, "0.1"},  // the float is 0.100000001..., shown as seven digits give it
      {0.7055475f, "0.7055475"},
      {0.70554751f, "0.7055475"},
      {0.123456789f, "0.1234568"},  // rounded, not cut
      {0.99999f, "0.99999"},
      {0.9999999f, "0.9999999"},
      // Just below 1: seven digits would round up to 1, which the random part never is.
      {0.99999994f, "0.9999999"},
      // Tiny values: fixed notation, no exponent.
      {1e-7f, "0.0000001"},
      {5.9604645e-8f, "0.00000005960464"},  // 2^-24, the generator's smallest step
      {1.2345678e-10f, "0.0000000001234568"},
  };
  for (const auto& c : cases) {
    const std::string id = MakeSessionId(LocalTime{2012, 1, 1, 0, 0, 0}, c.random);
    EXPECT_EQ(id, std::string("201211000") + c.text) << c.random;
  }
}

TEST(SessionIdTest, RandomPartOfEveryGeneratorStepIsShortAndBelowOne) {
  // The random numbers are k / 2^24; sample steps across the whole range.
  for (uint32_t k = 0; k < (1u << 24); k += 40009) {
    const float r = static_cast<float>(k) * (1.0f / 16777216.0f);
    const std::string tail = MakeSessionId(LocalTime{2012, 1, 1, 0, 0, 0}, r).substr(9);
    EXPECT_EQ(tail.find('e'), std::string::npos) << tail;
    const size_t first = tail.find_first_not_of("0.");
    const size_t digits = first == std::string::npos ? 0 : tail.size() - first;
    EXPECT_LE(digits, 7u) << tail;
    EXPECT_TRUE(tail == "0" || tail.rfind("0.", 0) == 0) << tail;
    double back = -1;
    std::from_chars(tail.data(), tail.data() + tail.size(), back);
    EXPECT_GE(back, 0.0) << tail;
    EXPECT_LT(back, 1.0) << tail;
    // Seven significant digits keep the value to within half a unit of the seventh digit.
    if (r > 0) {
      EXPECT_LE(std::abs(back - r) / r, 5.01e-7) << tail;
    }
  }
}

TEST(DialStateLineTest, SecondsOnlyWhileDialing) {
  EXPECT_EQ(DialStateLine("正在验证用户名和密码", 3, true), "正在验证用户名和密码(3秒)");
  EXPECT_EQ(DialStateLine("691 用户名或密码错误", 3, false), "691 用户名或密码错误");
}

TEST(StoredSettingTest, ErrorMeansFirstRun) {
  const StoredSetting missing = ReadSetting(RegistryErrorResult(), 0);
  EXPECT_TRUE(missing.storeFirstRun);
  EXPECT_EQ(missing.value, 0);
  const StoredSetting stored = ReadSetting(RegistryResult{int32_t{5}}, 0);
  EXPECT_FALSE(stored.storeFirstRun);
  EXPECT_EQ(stored.value, 5);
  EXPECT_EQ(ModeOneTickedFor(0), true);
  EXPECT_EQ(ModeOneTickedFor(1), false);
  EXPECT_EQ(ModeOneTickedFor(5), std::nullopt);  // neither: the design state stays
  EXPECT_EQ(CheckedFor(1), true);
  EXPECT_EQ(CheckedFor(2), std::nullopt);
}

TEST(LoginBoxTextTest, TrimmedOrTheFreeAccount) {
  EXPECT_EQ(LoginBoxText("   ", "mowl"), "mowl");
  EXPECT_EQ(LoginBoxText("", "mowl"), "mowl");
  EXPECT_EQ(LoginBoxText("  alice ", "mowl"), "alice");
}

TEST(RedialPasswordTest, TheDroppedSessionsPasswordWhenNothingWasRemembered) {
  const struct {
    const char* stored;
    const char* kept;
    const char* box;
  } cases[] = {
      {"", "pw456", "pw456"},          // 记住密码 unticked: the password of the session that dropped
      {"  ", " pw 456 ", " pw 456 "},  // kept as it was typed
      {"remembered", "pw456", "remembered"},
      {" remembered ", "", "remembered"},
      {"", "", "freepw"},  // nothing in memory either (the free account's box)
  };
  for (const auto& c : cases) EXPECT_EQ(RedialPasswordBox(c.stored, c.kept, "freepw"), c.box) << c.stored << "|" << c.kept;
}

TEST(CredentialsTest, SubstitutePairOnlyForPayingAccountsWithoutTheAccountServer) {
  const struct {
    const char* user;
    const char* reach;
    const char* wantUser;
    const char* wantPassword;
  } cases[] = {
      {"alice", "115", "alice", "cv-secret"},
      {"alice", "218", "SUB", "SUBPW"},
      {"alice", "101", "SUB", "SUBPW"},
      {"mowl", "218", "mowl", "cv-secret"},
      // Exact compare: blanks make another account here.
      {" mowl", "218", "SUB", "SUBPW"},
  };
  for (const auto& c : cases) {
    const DialCredentials d = ChooseCredentials(c.user, "secret", c.reach, "mowl", "SUB", "SUBPW", "cv-");
    EXPECT_EQ(d.user, c.wantUser) << c.user << " " << c.reach;
    EXPECT_EQ(d.password, c.wantPassword) << c.user << " " << c.reach;
  }
}

TEST(FreeWaitTest, TwoMinutesRefusedThreeAllowedBlanksTrimmed) {
  const int32_t now = 17000000;
  EXPECT_TRUE(MustWaitBeforeConnect("mowl", "mowl", RegistryResult{now - 2}, now));
  EXPECT_FALSE(MustWaitBeforeConnect("mowl", "mowl", RegistryResult{now - 3}, now));
  EXPECT_TRUE(MustWaitBeforeConnect(" mowl ", "mowl", RegistryResult{now - 1}, now));
  EXPECT_FALSE(MustWaitBeforeConnect("alice", "mowl", RegistryResult{now}, now));
  EXPECT_FALSE(MustWaitBeforeConnect("mowl", "mowl", RegistryErrorResult(), now));
}

TEST(ProhibitIpSecTest, WrittenForZeroOrError) {
  EXPECT_TRUE(NeedsProhibitIpSec(RegistryErrorResult()));
  EXPECT_TRUE(NeedsProhibitIpSec(RegistryResult{int32_t{0}}));
  EXPECT_FALSE(NeedsProhibitIpSec(RegistryResult{int32_t{1}}));
  EXPECT_FALSE(NeedsProhibitIpSec(RegistryResult{int32_t{2}}));
}

TEST(WebAddressTest, Pages) {
  EXPECT_EQ(WebAddress("acc.example", "/register.asp"), "http://acc.example/register.asp");
  EXPECT_EQ(WebAddress("www.example", ""), "http://www.example");
  EXPECT_EQ(BackupHomePage("bk.example"), "http://bk.example:99");
}

TEST(ViewToggleTest, CompactAndBackRestoresEveryPlace) {
  const ViewPlaces detailed;
  const ViewPlaces compact = Toggle(detailed, false);
  EXPECT_EQ(compact.height, kCompactHeight);
  EXPECT_EQ(compact.buttonsTop, 2885);
  EXPECT_EQ(compact.probeTop, 12900);
  EXPECT_EQ(compact.frame2Top, 4800);
  EXPECT_GT(compact.frame2Top, compact.height);  // the mode options lie below the bottom edge
  EXPECT_EQ(Toggle(compact, true), detailed);
  EXPECT_EQ(detailed.height, 5745);
}

TEST(LayoutTest, ButtonsAreTheirPicturesSize) {
  for (const ui::TwipsRect& t : {kImage1, kImage6, kImage14, kImage11}) {
    const ui::PixelRect p = ui::ToPixels(t);
    EXPECT_EQ(p.width, 73);
    EXPECT_EQ(p.height, 21);
  }
  EXPECT_EQ(ui::TwipsToPixels(kWidth), 288);
  EXPECT_EQ(ui::TwipsToPixels(kDetailedHeight), 383);
  EXPECT_EQ(ui::TwipsToPixels(kCompactHeight), 225);
}

}  // namespace
}  // namespace corvane::form1
