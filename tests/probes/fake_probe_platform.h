// A scripted stand-in for the probes' platform: it answers as told and records every call.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "probes/echo_reply.h"
#include "probes/probe_platform.h"

namespace corvane::testing {

struct SentEcho {
  IcmpHandle handle = 0;
  uint32_t address = 0;
  std::string data;
  const void* options = reinterpret_cast<const void*>(1);
  uint32_t replySize = 0;
  uint32_t timeoutMs = 0;
};

struct ShownBox {
  std::string text;
  BoxIcon icon;
  bool operator==(const ShownBox&) const = default;
};

class FakeProbePlatform {
 public:
  // What the platform answers.
  int startResult = 0;
  SocketLibraryInfo startInfo{0x0101, 0x0202, 32767};
  int stopResult = 0;
  uint32_t convertedAddress = 0x0100007F;  // 127.0.0.1 in network order
  IcmpHandle icmpHandle = 0x44;
  uint32_t replies = 1;
  uint32_t replyStatus = 0;
  uint32_t replyTime = 12;
  std::optional<std::vector<uint8_t>> firstAddress = std::vector<uint8_t>{127, 0, 0, 1};
  std::optional<std::string> hostName = std::string("localhost");

  // What the probes did.
  std::vector<std::string> calls;
  std::vector<uint16_t> startVersions;
  std::vector<std::string> convertedTexts;
  std::vector<SentEcho> echoes;
  std::vector<IcmpHandle> closedHandles;
  std::vector<std::string> namesLookedUp;
  std::vector<std::vector<uint8_t>> addressesLookedUp;
  std::vector<ShownBox> boxes;

  FakeProbePlatform() {
    table.startSockets = [this](uint16_t version, SocketLibraryInfo& info) {
      calls.push_back("start");
      startVersions.push_back(version);
      if (startResult == 0) info = startInfo;
      return startResult;
    };
    table.stopSockets = [this] {
      calls.push_back("stop");
      return stopResult;
    };
    table.convertAddress = [this](const std::string& text) {
      calls.push_back("convert");
      convertedTexts.push_back(text);
      return convertedAddress;
    };
    table.openIcmp = [this] {
      calls.push_back("open");
      return icmpHandle;
    };
    table.sendEcho = [this](IcmpHandle handle, uint32_t address, const std::string& data, const void* options,
                            void* reply, uint32_t replySize, uint32_t timeoutMs) {
      calls.push_back("send");
      echoes.push_back({handle, address, data, options, replySize, timeoutMs});
      // Written as the platform does, into the caller's buffer.
      IcmpEchoReply written{};
      written.Address = address;
      written.Status = replyStatus;
      written.RoundTripTime = replyTime;
      written.DataSize = static_cast<uint16_t>(data.size());
      std::memcpy(reply, &written, sizeof written);
      return replies;
    };
    table.closeIcmp = [this](IcmpHandle handle) {
      calls.push_back("close");
      closedHandles.push_back(handle);
    };
    table.hostByName = [this](const std::string& name) {
      calls.push_back("byName");
      namesLookedUp.push_back(name);
      return firstAddress;
    };
    table.hostByAddress = [this](const std::vector<uint8_t>& address) {
      calls.push_back("byAddress");
      addressesLookedUp.push_back(address);
      return hostName;
    };
    table.showMessage = [this](const std::string& text, BoxIcon icon) {
      calls.push_back("box");
      boxes.push_back({text, icon});
    };
    table.endProgram = [this] { calls.push_back("end"); };
  }
  FakeProbePlatform(const FakeProbePlatform&) = delete;
  FakeProbePlatform& operator=(const FakeProbePlatform&) = delete;

  const ProbePlatform& platform() const { return table; }

 private:
  ProbePlatform table;
};

}  // namespace corvane::testing
