#include "probes/ping.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/probes/fake_probe_platform.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using testing::FakeProbePlatform;
using testing::ShownBox;

struct OutcomeCase {
  const char* name;
  uint32_t converted;  // what the address converter gives
  IcmpHandle handle;
  uint32_t replies;
  uint32_t status;
  uint32_t time;
  int32_t expected;
  bool sent;
};

class ProbeOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(ProbeOutcome, GivesTheResultOfItsRules) {
  const OutcomeCase& c = GetParam();
  FakeProbePlatform fake;
  fake.convertedAddress = c.converted;
  fake.icmpHandle = c.handle;
  fake.replies = c.replies;
  fake.replyStatus = c.status;
  fake.replyTime = c.time;

  EXPECT_EQ(PingRoundTrip(fake.platform(), "10.1.2.3"), c.expected);
  EXPECT_EQ(fake.echoes.size(), c.sent ? 1u : 0u);
  // Whatever happened, the socket library was released once.
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "start"), 1);
  EXPECT_EQ(std::count(fake.calls.begin(), fake.calls.end(), "stop"), 1);
  EXPECT_TRUE(fake.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProbeOutcome,
    ::testing::Values(
        OutcomeCase{"ReplyTimeOne", 0x0302010A, 0x44, 1, 0, 1, 1, true},
        OutcomeCase{"ReplyTimeTypical", 0x0302010A, 0x44, 1, 0, 37, 37, true},
        // An answer within the same millisecond is an answer: the fastest there is.
        OutcomeCase{"ReplyTimeZeroIsOneMillisecond", 0x0302010A, 0x44, 1, 0, 0, 1, true},
        OutcomeCase{"ReplyTimeAtCeiling", 0x0302010A, 0x44, 1, 0, 9999, 9999, true},
        OutcomeCase{"ReplyTimeAboveCeiling", 0x0302010A, 0x44, 1, 0, 10000, 9999, true},
        OutcomeCase{"ReplyTimeHugeIsNeverNegative", 0x0302010A, 0x44, 1, 0, 0x80000000u, 9999, true},
        // An error reply is no answer of the server's, however fast it came.
        OutcomeCase{"DestinationUnreachableFails", 0x0302010A, 0x44, 1, 11003, 7, 9999, true},
        OutcomeCase{"NetUnreachableInNoTimeFails", 0x0302010A, 0x44, 1, 11002, 0, 9999, true},
        OutcomeCase{"TimeToLiveExpiredFails", 0x0302010A, 0x44, 1, 11013, 3, 9999, true},
        OutcomeCase{"TimedOutStatusFails", 0x0302010A, 0x44, 1, 11010, 500, 9999, true},
        OutcomeCase{"NoReplyWithATimeWritten", 0x0302010A, 0x44, 0, 11010, 500, 9999, true},
        OutcomeCase{"NoReplyWithSuccessStatusAndTime", 0x0302010A, 0x44, 0, 0, 3, 9999, true},
        OutcomeCase{"NoReplyAndAnUntouchedRecord", 0x0302010A, 0x44, 0, 0, 0, 9999, true},
        OutcomeCase{"RejectedAddress", kAddressNone, 0x44, 1, 0, 25, 9999, false},
        OutcomeCase{"NoIcmpHandle", 0x0302010A, 0, 1, 0, 25, 9999, false},
        OutcomeCase{"InvalidIcmpHandle", 0x0302010A, kInvalidIcmpHandle, 1, 0, 25, 9999, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PingRoundTrip, SendsOneEchoOfTheFixedRequest) {
  FakeProbePlatform fake;
  fake.convertedAddress = 0x04030201;
  fake.icmpHandle = 0x77;

  (void)PingRoundTrip(fake.platform(), "1.2.3.4");

  EXPECT_THAT(fake.startVersions, ElementsAre(0x0101));
  EXPECT_THAT(fake.convertedTexts, ElementsAre("1.2.3.4"));
  ASSERT_EQ(fake.echoes.size(), 1u);
  const auto& echo = fake.echoes[0];
  EXPECT_EQ(echo.handle, 0x77u);
  EXPECT_EQ(echo.address, 0x04030201u);
  EXPECT_EQ(echo.data, "12345");
  EXPECT_EQ(echo.options, nullptr);
  EXPECT_EQ(echo.replySize, 280u);
  EXPECT_EQ(echo.timeoutMs, 500u);
  EXPECT_THAT(fake.closedHandles, ElementsAre(0x77));
  EXPECT_THAT(fake.calls, ElementsAre("start", "convert", "open", "send", "close", "stop"));
}

TEST(PingRoundTrip, FailedStartShowsItsBoxAndTouchesNothingElse) {
  FakeProbePlatform fake;
  fake.startResult = 10091;  // WSASYSNOTREADY

  EXPECT_EQ(PingRoundTrip(fake.platform(), "127.0.0.1"), 9999);
  EXPECT_THAT(fake.calls, ElementsAre("start", "box"));
  EXPECT_THAT(fake.boxes,
              ElementsAre(ShownBox{"Windows Sockets for 32 bit Windows environments is not successfully responding.",
                                   BoxIcon::None}));
}

TEST(PingRoundTrip, EveryProbeShowsTheStartBoxAgain) {
  FakeProbePlatform fake;
  fake.startResult = 10091;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PingRoundTrip(fake.platform(), "127.0.0.1"), 9999);
  EXPECT_EQ(fake.boxes.size(), 3u);
}

TEST(PingRoundTrip, FailedReleaseShowsItsBoxAndKeepsTheTime) {
  FakeProbePlatform fake;
  fake.replyTime = 42;
  fake.stopResult = -1;

  EXPECT_EQ(PingRoundTrip(fake.platform(), "127.0.0.1"), 42);
  EXPECT_THAT(fake.boxes, ElementsAre(ShownBox{"Windows Sockets error occurred in Cleanup.", BoxIcon::Exclamation}));
  EXPECT_EQ(fake.calls.back(), "box");
}

TEST(SendEcho, RejectedAddressLeavesTheRecordAsItWas) {
  FakeProbePlatform fake;
  fake.convertedAddress = kAddressNone;
  IcmpEchoReply reply{};
  reply.RoundTripTime = 123;
  reply.Status = 456;

  EXPECT_EQ(SendEcho(fake.platform(), "www.example.com", "12345", reply), -1);
  EXPECT_EQ(reply.RoundTripTime, 123u);
  EXPECT_EQ(reply.Status, 456u);
  EXPECT_THAT(fake.calls, ElementsAre("convert"));
}

TEST(SendEcho, NoHandleGivesZeroAndSendsNothing) {
  FakeProbePlatform fake;
  fake.icmpHandle = 0;
  IcmpEchoReply reply{};
  EXPECT_EQ(SendEcho(fake.platform(), "1.2.3.4", "12345", reply), 0);
  EXPECT_THAT(fake.calls, ElementsAre("convert", "open"));
}

TEST(SendEcho, HandsBackTheReplyAndItsStatus) {
  FakeProbePlatform fake;
  fake.convertedAddress = 0x0A0B0C0D;
  fake.replyStatus = 11013;
  fake.replyTime = 88;
  IcmpEchoReply reply{};

  EXPECT_EQ(SendEcho(fake.platform(), "13.12.11.10", "abc", reply), 11013);
  EXPECT_EQ(reply.RoundTripTime, 88u);
  EXPECT_EQ(reply.Address, 0x0A0B0C0Du);
  EXPECT_EQ(reply.DataSize, 3u);
  ASSERT_EQ(fake.echoes.size(), 1u);
  EXPECT_EQ(fake.echoes[0].data, "abc");
  EXPECT_THAT(fake.closedHandles, ElementsAre(fake.icmpHandle));
}

TEST(SendEcho, TimeWrittenWithoutAReplyIsDropped) {
  FakeProbePlatform fake;
  fake.replies = 0;
  fake.replyStatus = 11010;
  fake.replyTime = 501;
  IcmpEchoReply reply{};

  EXPECT_EQ(SendEcho(fake.platform(), "1.2.3.4", "12345", reply), 11010);
  EXPECT_EQ(reply.RoundTripTime, 0u);
}

TEST(PingStartSockets, AsksForVersionOneOne) {
  FakeProbePlatform fake;
  EXPECT_TRUE(PingStartSockets(fake.platform()));
  fake.startResult = 10092;  // WSAVERNOTSUPPORTED
  EXPECT_FALSE(PingStartSockets(fake.platform()));
  EXPECT_THAT(fake.startVersions, ElementsAre(0x0101, 0x0101));
  EXPECT_TRUE(fake.boxes.empty());
}

TEST(EchoResult, TheStatusDecidesAndTheTimeIsClamped) {
  const struct {
    uint32_t replies;
    uint32_t status;
    uint32_t time;
    int32_t result;
  } cases[] = {
      {1, 0, 0, 1},          {1, 0, 1, 1},           {1, 0, 9998, 9998},    {1, 0, 9999, 9999},
      {1, 0, 10000, 9999},   {1, 0, 0xFFFFFFFFu, 9999}, {2, 0, 4, 4},
      {1, 11003, 4, 9999},   {1, 11013, 0, 9999},    {1, 11050, 4, 9999},   {1, 0xFFFFFFFFu, 4, 9999},
      {0, 0, 0, 9999},       {0, 0, 4, 9999},        {0, 11010, 500, 9999},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EchoResult(c.replies, c.status, c.time), c.result) << c.replies << " " << c.status << " " << c.time;
  }
}

}  // namespace
}  // namespace corvane
