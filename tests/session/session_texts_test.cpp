#include "session/session_texts.h"

#include <gtest/gtest.h>

namespace corvane::session {
namespace {

TEST(OnlineTimeText, SplitsIntoDaysHoursMinutesSeconds) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0天0小时0分0秒"},      {59, "0天0小时0分59秒"},    {60, "0天0小时1分0秒"},
      {3725, "0天1小时2分5秒"},   {86399, "0天23小时59分59秒"}, {86400, "1天0小时0分0秒"},
      {90061, "1天1小时1分1秒"},  {2147483647, "24855天3小时14分7秒"},
  };
  for (const auto& c : cases) EXPECT_EQ(OnlineTimeText(c.seconds), c.text) << c.seconds;
}

TEST(StartDateText, FieldsAreUnpadded) {
  EXPECT_EQ(StartDateText(LocalTime{2012, 9, 3, 8, 5, 7}), "2012-9-3 8:5:7");
  EXPECT_EQ(StartDateText(LocalTime{2026, 12, 31, 23, 59, 0}), "2026-12-31 23:59:0");
}

TEST(GroupedTotal, GroupsOfThreeWithoutLeadingZeros) {
  const struct {
    uint32_t value;
    const char* text;
  } cases[] = {
      {0, ""},          {7, "7"},             {999, "999"},           {1000, "1,000"},
      {123456, "123,456"}, {1234567, "1,234,567"}, {4294967295u, "4,294,967,295"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupedTotal(c.value, ","), c.text) << c.value;
  // The locale's separator, whatever it is.
  EXPECT_EQ(GroupedTotal(1234567, "."), "1.234.567");
  EXPECT_EQ(GroupedTotal(1234567, "\xC2\xA0"), "1\xC2\xA0" "234\xC2\xA0" "567");
}

TEST(RateBars, WidthAndKbpsOfClampedRates) {
  const struct {
    int32_t rate;
    int width;
    const char* kbps;
  } cases[] = {
      {100000, 176, "640kbps"}, {80000, 176, "640kbps"}, {40000, 88, "320kbps"},
      {124, 0, "0kbps"},        {455, 1, "3kbps"},       {0, 0, "0kbps"},
  };
  for (const auto& c : cases) {
    const int32_t clamped = ClampBarRate(c.rate);
    EXPECT_EQ(BarWidth(clamped), c.width) << c.rate;
    EXPECT_EQ(KbpsText(clamped), c.kbps) << c.rate;
  }
}

TEST(RateBars, NegativeRateKeepsTheBar) { EXPECT_FALSE(BarWidth(ClampBarRate(-5)).has_value()); }

TEST(TrayLevel, LadderEdges) {
  const struct {
    int32_t rate;
    int level;
  } cases[] = {
      {0, 0},      {1, 1},      {5000, 1},   {5001, 2},   {10000, 2},  {10001, 3},
      {25000, 5},  {25001, 6},  {30001, 7},  {45001, 10}, {55000, 11}, {55001, 12},
      {60001, 13}, {65000, 13}, {65001, 14}, {2147483647, 14},
  };
  for (const auto& c : cases) EXPECT_EQ(TrayLevel(c.rate), c.level) << c.rate;
  EXPECT_FALSE(TrayLevel(-1).has_value());
}

TEST(TrayLevel, PictureNamesFollowTheLadder) {
  EXPECT_EQ(TrayPictureName(0), "Image8");
  EXPECT_EQ(TrayPictureName(5), "Image13");
  EXPECT_EQ(TrayPictureName(6), "Image23");
  EXPECT_EQ(TrayPictureName(11), "Image18");
  EXPECT_EQ(TrayPictureName(12), "Image26");
  EXPECT_EQ(TrayPictureName(14), "Image24");
  EXPECT_EQ(TrayPictureName(15), "");
}

TEST(ModeText, ByMode) {
  EXPECT_EQ(ModeText(0), "(公网模式)");
  EXPECT_EQ(ModeText(1), "(内网模式)");
}

}  // namespace
}  // namespace corvane::session
