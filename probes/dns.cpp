// Name resolution rules, run against a platform table.
#include "probes/dns.h"

#include <cstring>
#include <vector>

#include "probes/ping.h"

namespace corvane {

namespace {

std::string TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lookups need the socket library; it is started around each one and released again,
// silently: a lookup that cannot run simply gives no answer.
template <typename Lookup>
auto WithSocketsStarted(const ProbePlatform& platform, Lookup lookup) -> decltype(lookup()) {
  SocketLibraryInfo info;
  if (platform.startSockets(kSocketsVersion, info) != 0) {
    return {};
  }
  auto answer = lookup();
  (void)platform.stopSockets();
  return answer;
}

// Decimal parts separated by "." from the start of text; a part ends at its first non-digit
// (so it may be empty, reading as 0), and the reading ends at the first character after a part
// that is not ".". Nothing when a part is above 255.
std::optional<std::vector<uint8_t>> ReadAddressParts(std::string_view text) {
  std::vector<uint8_t> parts;
  size_t at = 0;
  for (;;) {
    uint32_t value = 0;
    while (at < text.size() && IsDigit(text[at])) {
      value = value * 10 + static_cast<uint32_t>(text[at] - '0');
      if (value > 255) return std::nullopt;  // also keeps long digit runs from overflowing
      ++at;
    }
    parts.push_back(static_cast<uint8_t>(value));
    if (at >= text.size() || text[at] != '.') break;
    ++at;
  }
  return parts;
}

}  // namespace

std::string DottedAddress(const uint8_t* bytes, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += '.';
    text += std::to_string(static_cast<unsigned>(bytes[i]));
  }
  return text;
}

std::string CopyHostName(const char* name) {
  if (name == nullptr) return {};
  return std::string(name, strnlen(name, kHostNameLimit));
}

std::string HostToAddress(const ProbePlatform& platform, std::string_view name) {
  const auto address =
      WithSocketsStarted(platform, [&] { return platform.hostByName(std::string(name)); });
  if (!address) return {};
  return DottedAddress(address->data(), address->size());
}

std::string AddressToHost(const ProbePlatform& platform, std::string_view address) {
  const auto parts = ReadAddressParts(TrimBlanks(address));
  if (!parts) return std::string(kAddressInvalidText);
  const auto name = WithSocketsStarted(platform, [&] { return platform.hostByAddress(*parts); });
  if (!name) return std::string(kAddressUnresolvedText);
  return TrimBlanks(*name);
}

void DnsStartSockets(const ProbePlatform& platform) {
  SocketLibraryInfo info;
  if (platform.startSockets(kSocketsVersion, info) != 0) {
    platform.showMessage("Winsock.dll   没有反应.", BoxIcon::None);
    platform.endProgram();
    return;
  }
  const int32_t major = LowByte(info.wVersion);
  const int32_t minor = HighByte(info.wVersion);
  if (major < 1 || (major == 1 && minor < 1)) {
    platform.showMessage("Windows   Sockets版本   " + std::to_string(major) + "." + std::to_string(minor) +
                             "   不被winsock.dll支持   ",
                         BoxIcon::None);
    platform.endProgram();
    return;
  }
  if (info.iMaxSockets < 1) {
    platform.showMessage("这个系统需要的最少Sockets数为   1", BoxIcon::None);
    platform.endProgram();
  }
}

void DnsStopSockets(const ProbePlatform& platform) {
  const int result = platform.stopSockets();
  if (result != 0) {
    platform.showMessage("Socket错误   " + std::to_string(result) + "   occurred   in   Cleanup   ",
                         BoxIcon::None);
    platform.endProgram();
  }
}

void DnsShutdown(const ProbePlatform& platform) { DnsStopSockets(platform); }

void DnsStartupProbe(const ProbePlatform& platform) { DnsStartSockets(platform); }

int32_t LowByte(int32_t value) { return value & 0xFF; }

int32_t HighByte(int32_t value) {
  // Read as an unsigned 16-bit word, so a word from 0x8000 up still gives its high byte.
  return (static_cast<uint16_t>(value) / 256) & 0xFF;
}

}  // namespace corvane
