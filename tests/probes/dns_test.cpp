#include "probes/dns.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/probes/fake_probe_platform.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing::FakeProbePlatform;
using testing::ShownBox;
using Bytes = std::vector<uint8_t>;

TEST(HostToAddress, WritesTheFirstAddressAsDottedDecimals) {
  const struct {
    Bytes bytes;
    const char* text;
  } cases[] = {
      {{8, 8, 8, 8}, "8.8.8.8"},
      {{127, 0, 0, 1}, "127.0.0.1"},
      {{10, 0, 200, 255}, "10.0.200.255"},
      {{0, 0, 0, 0}, "0.0.0.0"},
      {{1, 2}, "1.2"},  // as many numbers as the record's address length
      {{}, ""},
  };
  for (const auto& c : cases) {
    FakeProbePlatform fake;
    fake.firstAddress = c.bytes;
    EXPECT_EQ(HostToAddress(fake.platform(), "host"), c.text);
  }
}

TEST(HostToAddress, NoRecordGivesTheEmptyTextSilently) {
  FakeProbePlatform fake;
  fake.firstAddress = std::nullopt;
  EXPECT_EQ(HostToAddress(fake.platform(), "no.such.host"), "");
  EXPECT_TRUE(fake.boxes.empty());
}

TEST(HostToAddress, LooksUpWithTheSocketLibraryStartedAndReleased) {
  FakeProbePlatform fake;
  EXPECT_EQ(HostToAddress(fake.platform(), "www.例子.cn"), "127.0.0.1");
  EXPECT_THAT(fake.calls, ElementsAre("start", "byName", "stop"));
  EXPECT_THAT(fake.startVersions, ElementsAre(0x0101));
  EXPECT_THAT(fake.namesLookedUp, ElementsAre("www.例子.cn"));
}

TEST(HostToAddress, SocketLibraryThatCannotStartGivesTheEmptyTextSilently) {
  FakeProbePlatform fake;
  fake.startResult = 10091;
  EXPECT_EQ(HostToAddress(fake.platform(), "localhost"), "");
  EXPECT_THAT(fake.calls, ElementsAre("start"));
}

TEST(HostToAddress, FailedReleaseChangesNothing) {
  FakeProbePlatform fake;
  fake.stopResult = -1;
  EXPECT_EQ(HostToAddress(fake.platform(), "localhost"), "127.0.0.1");
  EXPECT_TRUE(fake.boxes.empty());
}

struct PartsCase {
  const char* text;
  Bytes parts;
};

TEST(AddressToHost, ReadsTheDecimalPartsItHandsToTheResolver) {
  const PartsCase cases[] = {
      {"1.2.3.4", {1, 2, 3, 4}},
      {"   1.2.3.4  ", {1, 2, 3, 4}},
      {"1.2.3.4abc", {1, 2, 3, 4}},
      {"1.2.3.4 5", {1, 2, 3, 4}},
      {"1.2.3.4x.5", {1, 2, 3, 4}},
      {"1.2", {1, 2}},
      {"1.2.3.4.5", {1, 2, 3, 4, 5}},
      {"0255.000.7.255", {255, 0, 7, 255}},
      {"1..2", {1, 0, 2}},
      {"1.2.3.4.", {1, 2, 3, 4, 0}},
      {"", {0}},
      {"   ", {0}},
      {"abc", {0}},
      {"-1.2.3.4", {0}},
      {"1 .2.3.4", {1}},
  };
  for (const auto& c : cases) {
    FakeProbePlatform fake;
    EXPECT_EQ(AddressToHost(fake.platform(), c.text), "localhost") << '"' << c.text << '"';
    ASSERT_EQ(fake.addressesLookedUp.size(), 1u) << c.text;
    EXPECT_THAT(fake.addressesLookedUp[0], ElementsAreArray(c.parts)) << '"' << c.text << '"';
  }
}

TEST(AddressToHost, PartAbove255IsInvalidAndNotLookedUp) {
  const char* cases[] = {"1.2.3.256", "256.1.1.1", " 1.2.3.999 ", "1.2.3.4.1000",
                         "1.99999999999999999999999.3.4", "4294967297.0.0.1"};
  for (const char* text : cases) {
    FakeProbePlatform fake;
    EXPECT_EQ(AddressToHost(fake.platform(), text), "地址非法") << text;
    EXPECT_TRUE(fake.calls.empty()) << text;
  }
}

TEST(AddressToHost, PartAfterTheEndOfReadingIsNotChecked) {
  FakeProbePlatform fake;
  EXPECT_EQ(AddressToHost(fake.platform(), "1.2.3.4 999"), "localhost");
}

TEST(AddressToHost, NoAnswerGivesItsText) {
  FakeProbePlatform fake;
  fake.hostName = std::nullopt;
  EXPECT_EQ(AddressToHost(fake.platform(), "10.9.8.7"), "此地址无法解析");
  EXPECT_THAT(fake.calls, ElementsAre("start", "byAddress", "stop"));
  EXPECT_TRUE(fake.boxes.empty());
}

TEST(AddressToHost, AnswerIsTrimmed) {
  FakeProbePlatform fake;
  fake.hostName = "  gateway.lan ";
  EXPECT_EQ(AddressToHost(fake.platform(), "10.9.8.7"), "gateway.lan");
}

TEST(CopyHostName, TakesAtMostFiftyBytesUpToTheFirstNul) {
  const std::string longName(80, 'a');
  EXPECT_EQ(CopyHostName(longName.c_str()), std::string(50, 'a'));
  const char withNul[] = "host\0hidden";
  EXPECT_EQ(CopyHostName(withNul), "host");
  // Only the first 50 bytes may be read: no NUL among them is needed.
  char unterminated[50];
  std::fill(std::begin(unterminated), std::end(unterminated), 'b');
  EXPECT_EQ(CopyHostName(unterminated), std::string(50, 'b'));
  EXPECT_EQ(CopyHostName(nullptr), "");
}

struct StartCase {
  const char* name;
  int startResult;
  uint16_t version;
  uint16_t maxSockets;
  const char* box;  // nullptr: no box, the program goes on
};

class DnsStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(DnsStart, ChecksTheLibraryAndEndsTheProgramWhenItFails) {
  const StartCase& c = GetParam();
  FakeProbePlatform fake;
  fake.startResult = c.startResult;
  fake.startInfo = {c.version, c.version, c.maxSockets};

  DnsStartupProbe(fake.platform());

  EXPECT_THAT(fake.startVersions, ElementsAre(0x0101));
  if (c.box == nullptr) {
    EXPECT_THAT(fake.calls, ElementsAre("start"));
  } else {
    EXPECT_THAT(fake.boxes, ElementsAre(ShownBox{c.box, BoxIcon::None}));
    EXPECT_THAT(fake.calls, ElementsAre("start", "box", "end"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DnsStart,
    ::testing::Values(StartCase{"VersionOneOne", 0, 0x0101, 32767, nullptr},
                      StartCase{"VersionTwoTwo", 0, 0x0202, 1, nullptr},
                      StartCase{"StartFails", 10091, 0x0101, 32767, "Winsock.dll   没有反应."},
                      StartCase{"VersionOneZero", 0, 0x0001, 32767,
                                "Windows   Sockets版本   1.0   不被winsock.dll支持   "},
                      StartCase{"MajorZero", 0, 0x0900, 32767,
                                "Windows   Sockets版本   0.9   不被winsock.dll支持   "},
                      StartCase{"NoSockets", 0, 0x0101, 0, "这个系统需要的最少Sockets数为   1"},
                      StartCase{"VersionCheckedBeforeSockets", 0, 0x0001, 0,
                                "Windows   Sockets版本   1.0   不被winsock.dll支持   "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DnsStopSockets, FailedReleaseShowsTheValueAndEndsTheProgram) {
  FakeProbePlatform fake;
  fake.stopResult = -1;
  DnsShutdown(fake.platform());
  EXPECT_THAT(fake.boxes, ElementsAre(ShownBox{"Socket错误   -1   occurred   in   Cleanup   ", BoxIcon::None}));
  EXPECT_THAT(fake.calls, ElementsAre("stop", "box", "end"));
}

TEST(DnsStopSockets, ReleaseThatWorksIsSilent) {
  FakeProbePlatform fake;
  DnsStopSockets(fake.platform());
  EXPECT_THAT(fake.calls, ElementsAre("stop"));
}

TEST(ByteHalves, OfAWord) {
  const struct {
    int32_t value;
    int32_t low;
    int32_t high;
  } cases[] = {
      {0x0101, 1, 1}, {0x0202, 2, 2}, {0x00FF, 255, 0}, {0x1234, 0x34, 0x12},
      {0xFF01, 1, 255}, {0x12345, 0x45, 0x23}, {0, 0, 0}, {-1, 255, 255},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowByte(c.value), c.low) << c.value;
    EXPECT_EQ(HighByte(c.value), c.high) << c.value;
  }
}

}  // namespace
}  // namespace corvane
