#include "login/line_detection.h"

#include <gtest/gtest.h>

#include <map>

#include "connection/session_context.h"
#include "login/login_texts.h"

namespace corvane::form1 {
namespace {

TEST(GradeLatencyTest, BoundsAreStrict) {
  const struct {
    int32_t ms;
    const char* word;
  } cases[] = {{0, "优"}, {100, "优"}, {101, "良"}, {180, "良"}, {181, "中"},
               {300, "中"}, {301, "差"}, {9999, "差"}};
  for (const auto& c : cases) EXPECT_EQ(GradeLatency(c.ms), c.word) << c.ms;
}

TEST(GradeLatencyTest, DelayTextAndStrip) {
  EXPECT_EQ(DelayText(35), "(35ms)优");
  EXPECT_EQ(DelayText(9999), "(9999ms)差");
  EXPECT_EQ(StripGrade("联通一号(35ms)优 中良差优"), "联通一号(35ms) ");
}

// Probes answered from a table; an address missing from it does not answer.
RoundTrip Table(std::map<std::string, int32_t> times, std::vector<std::string>* order = nullptr) {
  return [times, order](const std::string& a) {
    if (order != nullptr) order->push_back(a);
    const auto it = times.find(a);
    return it == times.end() ? 9999 : it->second;
  };
}

TEST(DetectLineTest, FastestOfEachCarrierAndTheFasterCarrier) {
  const struct {
    const char* name;
    std::map<std::string, int32_t> times;
    const char* cncip;
    const char* telip;
    const char* best;
    const char* lineFile;
  } cases[] = {
      {"telecom faster", {{"c1", 80}, {"c2", 60}, {"t1", 40}, {"t2", 50}}, "c2", "t1", "t1", kLineUnicomRanges},
      {"unicom faster", {{"c1", 20}, {"c2", 60}, {"t1", 40}, {"t2", 50}}, "c1", "t1", "c1", kLineTelecomRanges},
      {"equal best times go to unicom", {{"c1", 40}, {"t2", 40}}, "c1", "t2", "c1", kLineTelecomRanges},
      {"equal times keep the earlier server", {{"c1", 70}, {"c2", 70}, {"t1", 90}}, "c1", "t1", "c1",
       kLineTelecomRanges},
      {"no answer picks the first servers", {}, "c1", "t1", "c1", kLineTelecomRanges},
  };
  for (const auto& c : cases) {
    const LineDetection d = DetectLine({"c1", "c2"}, {"t1", "t2"}, Table(c.times));
    EXPECT_EQ(d.cncip, c.cncip) << c.name;
    EXPECT_EQ(d.telip, c.telip) << c.name;
    EXPECT_EQ(d.bestServer, c.best) << c.name;
    EXPECT_EQ(d.lineFile, c.lineFile) << c.name;
  }
}

TEST(DetectLineTest, ProbesUnicomFirstAndFillsDelaysByPosition) {
  std::vector<std::string> order;
  const LineDetection d = DetectLine({"c1", "c2"}, {"t1"}, Table({{"c1", 120}, {"t1", 5}}, &order));
  EXPECT_EQ(order, (std::vector<std::string>{"c1", "c2", "t1"}));
  EXPECT_EQ(d.cncDelay[0], "(120ms)良");
  EXPECT_EQ(d.cncDelay[1], "(9999ms)差");
  EXPECT_EQ(d.telDelay[0], "(5ms)优");
  EXPECT_EQ(d.telDelay[1], "");
}

TEST(DetectLineTest, AddressesWithBlanksAreProbedAsTheyStand) {
  std::vector<std::string> order;
  (void)DetectLine({" 10.0.0.1 "}, {"10.0.0.2"}, Table({}, &order));
  EXPECT_EQ(order.front(), " 10.0.0.1 ");
}

TEST(DetectLineTest, AtMostTwentyOneServersPerCarrier) {
  std::vector<std::string> many(25, "x");
  std::vector<std::string> order;
  const LineDetection d = DetectLine(many, {}, Table({}, &order));
  EXPECT_EQ(order.size(), kDelaySlots);
  EXPECT_EQ(d.cncDelay.back(), "(9999ms)差");
}

TEST(LineOptionTest, ListsCodesAndTicks) {
  EXPECT_EQ(ListOfOption(LineOption::kUnicom), 0);
  EXPECT_EQ(ListOfOption(LineOption::kTelecom), 1);
  EXPECT_EQ(ListOfOption(LineOption::kGame), 2);
  EXPECT_EQ(ListOfOption(LineOption::kAll), 3);
  EXPECT_EQ(ListOfOption(LineOption::kNone), std::nullopt);
  EXPECT_EQ(StoredCodeOfOption(LineOption::kGame), 2);
  EXPECT_EQ(StoredCodeOfOption(LineOption::kAll), std::nullopt);
  // A stored 5 ticks the game option (which then stores 2).
  EXPECT_EQ(OptionOfUserLine(5), LineOption::kGame);
  EXPECT_EQ(OptionOfUserLine(1), LineOption::kTelecom);
  // The free account's refused whole-network click goes back to its line, or stays for others.
  EXPECT_EQ(FallbackOfUserLine(1), LineOption::kTelecom);
  EXPECT_EQ(FallbackOfUserLine(2), LineOption::kGame);
  EXPECT_EQ(FallbackOfUserLine(7), LineOption::kNone);
}

TEST(LineOptionTest, FirstRunGuessFollowsTheSelector) {
  const FirstRunGuess telecom = GuessUserLine(kLineUnicomRanges);
  EXPECT_EQ(telecom.userline, 1);
  EXPECT_STREQ(telecom.title, "系统首次探测您是电信线路,将对网通访问加速");
  const FirstRunGuess unicom = GuessUserLine(kLineTelecomRanges);
  EXPECT_EQ(unicom.userline, 0);
  EXPECT_STREQ(unicom.title, "系统首次探测您是网通线路,将对电信访问加速");
}

}  // namespace
}  // namespace corvane::form1
