// The probes on the real Windows Sockets and ICMP calls, on loopback.
#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/ansi.h"
#include "probes/dns.h"
#include "probes/ping.h"
#include "tests/probes/box_closer_win.h"
#include "ui/app_info.h"

namespace corvane {
namespace {

using ::testing::SizeIs;
using testing::BoxCloser;

constexpr uint32_t kLoopback = 0x0100007F;  // 127.0.0.1 in network byte order

struct EchoSeen {
  uint32_t replies;
  IcmpEchoReply reply;
  std::string echoed;  // the data the reply carries
};

// Real platform, with the echo call watched and entries replaceable per test.
class RealProbes : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ProbeSystem();
    ProbeSystem().sendEcho = [this](IcmpHandle handle, uint32_t address, const std::string& data,
                                    const void* options, void* reply, uint32_t size, uint32_t timeout) {
      const uint32_t replies = saved_.sendEcho(handle, address, data, options, reply, size, timeout);
      EchoSeen seen{replies, {}, {}};
      std::memcpy(&seen.reply, reply, sizeof seen.reply);
      const auto* buffer = static_cast<const char*>(reply);
      const auto* echoed = reinterpret_cast<const char*>(static_cast<uintptr_t>(seen.reply.Data));
      if (replies > 0 && echoed >= buffer && echoed + seen.reply.DataSize <= buffer + size) {
        seen.echoed.assign(echoed, seen.reply.DataSize);
      }
      echoes_.push_back(seen);
      return replies;
    };
    ProbeSystem().stopSockets = [this] {
      ++stops_;
      return saved_.stopSockets();
    };
  }
  void TearDown() override {
    ProbeSystem() = saved_;
    // Every start was released: the library is not running now.
    EXPECT_NE(saved_.stopSockets(), 0) << "a socket library start was left unreleased";
  }

  ProbePlatform saved_;
  std::vector<EchoSeen> echoes_;
  int stops_ = 0;
};

TEST_F(RealProbes, LoopbackAnswersWithTheFixedRequest) {
  const int32_t result = PingRoundTrip("127.0.0.1");

  ASSERT_THAT(echoes_, SizeIs(1));
  const EchoSeen& echo = echoes_[0];
  EXPECT_GE(echo.replies, 1u);
  EXPECT_EQ(echo.reply.Status, 0u) << EchoStatusText(static_cast<int32_t>(echo.reply.Status));
  EXPECT_EQ(echo.reply.Address, kLoopback);
  EXPECT_EQ(echo.reply.DataSize, 5u);
  EXPECT_EQ(echo.echoed, "12345");
  // A successful reply is an answer, also within the same millisecond (loopback's usual time).
  EXPECT_EQ(result, EchoResult(echo.replies, echo.reply.Status, echo.reply.RoundTripTime))
      << "time " << echo.reply.RoundTripTime;
  EXPECT_GE(result, 1);
  EXPECT_LT(result, 9999) << "loopback answered, yet the probe reads as no answer";
  EXPECT_EQ(stops_, 1);
}

TEST_F(RealProbes, ProbesInARowStayBalanced) {
  // Every probe of loopback is an answer (before, the ones within the same millisecond read as
  // none, and the fastest servers were graded worst).
  for (int i = 0; i < 3; ++i) EXPECT_LT(PingRoundTrip("127.0.0.1"), 9999) << i;
  EXPECT_THAT(echoes_, SizeIs(3));
  EXPECT_EQ(stops_, 3);
}

TEST_F(RealProbes, AddressesTheConverterRejectsSendNothing) {
  const char* rejected[] = {"localhost", "", "255.255.255.255", "no-such-host.invalid", "1.2.3.256"};
  for (const char* address : rejected) {
    EXPECT_EQ(PingRoundTrip(address), 9999) << '"' << address << '"';
  }
  EXPECT_THAT(echoes_, SizeIs(0));
  EXPECT_EQ(stops_, 5);
}

TEST_F(RealProbes, SendEchoGivesTheConverterVerdict) {
  IcmpEchoReply reply{};
  EXPECT_EQ(SendEcho("255.255.255.255", "12345", reply), -1);
  EXPECT_EQ(reply.RoundTripTime, 0u);
  EXPECT_EQ(reply.Status, 0u);
}

TEST_F(RealProbes, FailedStartShowsItsBoxAndSendsNothing) {
  ProbeSystem().startSockets = [](uint16_t, SocketLibraryInfo&) { return WSASYSNOTREADY; };

  BoxCloser closer;
  const int32_t result = PingRoundTrip("127.0.0.1");
  const auto boxes = closer.Stop();

  EXPECT_EQ(result, 9999);
  ASSERT_THAT(boxes, SizeIs(1));
  EXPECT_EQ(boxes[0].text, Widen("Windows Sockets for 32 bit Windows environments is not successfully responding."));
  EXPECT_EQ(boxes[0].title, Widen(ui::kAppTitle));
  EXPECT_FALSE(boxes[0].icon);
  EXPECT_THAT(echoes_, SizeIs(0));
  EXPECT_EQ(stops_, 0);
}

TEST_F(RealProbes, FailedReleaseShowsItsBoxAndKeepsTheTime) {
  ProbeSystem().stopSockets = [this] {
    (void)saved_.stopSockets();
    return SOCKET_ERROR;
  };

  BoxCloser closer;
  const int32_t result = PingRoundTrip("127.0.0.1");
  const auto boxes = closer.Stop();

  ASSERT_THAT(echoes_, SizeIs(1));
  EXPECT_EQ(result, EchoResult(echoes_[0].replies, echoes_[0].reply.Status, echoes_[0].reply.RoundTripTime));
  ASSERT_THAT(boxes, SizeIs(1));
  EXPECT_EQ(boxes[0].text, Widen("Windows Sockets error occurred in Cleanup."));
  EXPECT_EQ(boxes[0].title, Widen(ui::kAppTitle));
  EXPECT_TRUE(boxes[0].icon);
}

TEST_F(RealProbes, LocalhostResolvesWithoutAnyoneStartingSockets) {
  EXPECT_NE(saved_.stopSockets(), 0) << "the socket library was running before the lookup";
  EXPECT_EQ(HostToAddress("localhost"), "127.0.0.1");
  EXPECT_EQ(HostToAddress("127.0.0.1"), "127.0.0.1");
}

TEST_F(RealProbes, SocketLibraryPassesTheDnsStartChecks) {
  std::vector<std::string> shown;
  int ends = 0;
  ProbeSystem().showMessage = [&](const std::string& text, BoxIcon) { shown.push_back(text); };
  ProbeSystem().endProgram = [&] { ++ends; };

  DnsStartupProbe();
  DnsShutdown();

  EXPECT_THAT(shown, ::testing::IsEmpty());
  EXPECT_EQ(ends, 0);
}

}  // namespace
}  // namespace corvane
