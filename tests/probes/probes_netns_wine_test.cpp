// The probes on the real calls inside a network namespace made by test_probes_netns.py, where
// loopback ignores echo requests, a neighbour address has no host behind it and the resolver's
// server answers nothing.
//
//   probes_netns_wine_test.exe --silent-neighbour=<address> [gtest options]
#include <winsock2.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "probes/dns.h"
#include "probes/ping.h"

namespace corvane {
namespace {

using ::testing::SizeIs;

std::string g_silentNeighbour;

struct EchoSeen {
  uint32_t replies;
  IcmpEchoReply reply;
};

class SilentNetwork : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(g_silentNeighbour.empty()) << "start with --silent-neighbour=<address>";
    saved_ = ProbeSystem();
    ProbeSystem().sendEcho = [this](IcmpHandle handle, uint32_t address, const std::string& data,
                                    const void* options, void* reply, uint32_t size, uint32_t timeout) {
      const uint32_t replies = saved_.sendEcho(handle, address, data, options, reply, size, timeout);
      EchoSeen seen{replies, {}};
      std::memcpy(&seen.reply, reply, sizeof seen.reply);
      echoes_.push_back(seen);
      return replies;
    };
  }
  void TearDown() override { ProbeSystem() = saved_; }

  // What the platform wrote for a probe that got no answer, for the log.
  void Note(const EchoSeen& echo) {
    RecordProperty("echo_replies", static_cast<int>(echo.replies));
    RecordProperty("echo_status", static_cast<int>(echo.reply.Status));
    RecordProperty("echo_time", static_cast<int>(echo.reply.RoundTripTime));
  }

  ProbePlatform saved_;
  std::vector<EchoSeen> echoes_;
};

TEST_F(SilentNetwork, LoopbackThatIgnoresEchoGivesTheFailureValue) {
  EXPECT_EQ(PingRoundTrip("127.0.0.1"), 9999);
  ASSERT_THAT(echoes_, SizeIs(1));
  EXPECT_EQ(echoes_[0].replies, 0u);
  Note(echoes_[0]);
}

TEST_F(SilentNetwork, NeighbourWithoutAHostGivesTheFailureValue) {
  EXPECT_EQ(PingRoundTrip(g_silentNeighbour), 9999);
  ASSERT_THAT(echoes_, SizeIs(1));
  EXPECT_EQ(echoes_[0].replies, 0u);
  Note(echoes_[0]);
}

TEST_F(SilentNetwork, SilentProbesInARowAllFail) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PingRoundTrip(i % 2 ? "127.0.0.1" : g_silentNeighbour), 9999);
  EXPECT_THAT(echoes_, SizeIs(3));
  EXPECT_NE(saved_.stopSockets(), 0) << "a socket library start was left unreleased";
}

TEST_F(SilentNetwork, UnknownNameGivesTheEmptyText) {
  EXPECT_EQ(HostToAddress("no-such-host.invalid"), "");
  EXPECT_EQ(HostToAddress("corvane-unknown-host"), "");
}

TEST_F(SilentNetwork, LocalhostStillResolves) { EXPECT_EQ(HostToAddress("localhost"), "127.0.0.1"); }

TEST_F(SilentNetwork, AddressWithoutANameCannotBeResolved) {
  EXPECT_EQ(AddressToHost(g_silentNeighbour), "此地址无法解析");
}

TEST_F(SilentNetwork, LoopbackAddressGivesAHostThatResolvesBack) {
  const std::string name = AddressToHost("  127.0.0.1  ");
  ASSERT_NE(name, "此地址无法解析");
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(HostToAddress(name), "127.0.0.1") << name;
}

TEST_F(SilentNetwork, PartAbove255IsInvalid) { EXPECT_EQ(AddressToHost("1.2.3.256"), "地址非法"); }

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string flag = "--silent-neighbour=";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind(flag, 0) == 0) corvane::g_silentNeighbour = arg.substr(flag.size());
  }
  return RUN_ALL_TESTS();
}
