#include <gtest/gtest.h>

#include "probes/ping.h"

namespace corvane {
namespace {

TEST(LatencyRating, EveryBoundOfTheScale) {
  const struct {
    int32_t ms;
    const char* word;
  } cases[] = {
      {-5, "优秀"},   {0, "优秀"},    {100, "优秀"},   {101, "较好"},     {300, "较好"},
      {301, "一般"},  {500, "一般"},  {501, "较差"},   {1000, "较差"},    {1001, "很差"},
      {1900, "很差"}, {1901, "网络超时"}, {9999, "网络超时"},
  };
  for (const auto& c : cases) EXPECT_EQ(LatencyRating(c.ms), c.word) << c.ms;
}

TEST(EchoStatusText, CodeThenItsMeaning) {
  const struct {
    int32_t code;
    const char* text;
  } cases[] = {
      {-1, "-1 [ inet_addr: bad IP format ]"},
      {0, "0 [ ip success ]"},
      {11010, "11010 [ ip req timed out ]"},
      {42, "42 [ unknown msg returned ]"},
      {500, "500 [ ping timeout ]"},
      {11001, "11001 [ ip buf too_small ]"},
      {11023, "11023 [ ip addr added ]"},
      {11024, "11024 [ unknown msg returned ]"},
      {11050, "11050 [ ip general failure ]"},
      {11255, "11255 [ ip pending ]"},
  };
  for (const auto& c : cases) EXPECT_EQ(EchoStatusText(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace corvane
