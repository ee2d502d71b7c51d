// The echo probe's rules, run against a platform table.
#include "probes/ping.h"

#include <string>

namespace corvane {

namespace {

constexpr uint32_t kIpSuccess = 0;

struct EchoSent {
  int32_t result;    // what SendEcho gives
  uint32_t replies;  // the replies the echo call wrote
};

EchoSent SendOneEcho(const ProbePlatform& platform, std::string_view address, std::string_view data,
                     IcmpEchoReply& reply) {
  const uint32_t target = platform.convertAddress(std::string(address));
  if (target == kAddressNone) {
    return {-1, 0};
  }
  const IcmpHandle handle = platform.openIcmp();
  if (handle == 0 || handle == kInvalidIcmpHandle) {
    return {0, 0};
  }
  const uint32_t replies = platform.sendEcho(handle, target, std::string(data), nullptr, &reply,
                                             kEchoReplyBufferSize, kEchoTimeoutMs);
  if (replies == 0) {
    // Nothing answered: whatever time the platform wrote belongs to no reply.
    reply.RoundTripTime = 0;
  }
  const auto status = static_cast<int32_t>(reply.Status);
  platform.closeIcmp(handle);
  return {status, replies};
}

}  // namespace

int32_t EchoResult(uint32_t replies, uint32_t status, uint32_t roundTripTime) {
  if (replies == 0 || status != kIpSuccess) return kPingFailed;
  // Unsigned: a huge time is a slow answer, never a negative result.
  if (roundTripTime > static_cast<uint32_t>(kPingFailed)) return kPingFailed;
  // An answer within the same millisecond is still an answer.
  if (roundTripTime == 0) return 1;
  return static_cast<int32_t>(roundTripTime);
}

bool PingStartSockets(const ProbePlatform& platform) {
  SocketLibraryInfo info;  // not read
  return platform.startSockets(kSocketsVersion, info) == 0;
}

void PingStopSockets(const ProbePlatform& platform) {
  if (platform.stopSockets() != 0) {
    platform.showMessage(std::string(kSocketsCleanupFailedText), BoxIcon::Exclamation);
  }
}

int32_t SendEcho(const ProbePlatform& platform, std::string_view address, std::string_view data,
                 IcmpEchoReply& reply) {
  return SendOneEcho(platform, address, data, reply).result;
}

int32_t PingRoundTrip(const ProbePlatform& platform, std::string_view address) {
  if (!PingStartSockets(platform)) {
    platform.showMessage(std::string(kSocketsStartFailedText), BoxIcon::None);
    return kPingFailed;
  }
  IcmpEchoReply reply{};
  const EchoSent sent = SendOneEcho(platform, address, kEchoData, reply);
  const int32_t result = EchoResult(sent.replies, reply.Status, reply.RoundTripTime);
  PingStopSockets(platform);
  return result;
}

}  // namespace corvane
