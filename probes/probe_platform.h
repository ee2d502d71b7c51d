// The platform calls of the network probes, as one replaceable table.
//
// The probe rules (ping.cpp, dns.cpp) run against this table: on Windows it holds the real
// Windows Sockets and ICMP calls (probe_platform_win.cpp); tests put their own entries in.
// Texts are UTF-8; the Windows side converts them to the ANSI code page.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// What the socket library reports of itself at start-up (the parts of WSADATA that are read).
struct SocketLibraryInfo {
  uint16_t wVersion = 0;
  uint16_t wHighVersion = 0;
  uint16_t iMaxSockets = 0;
};

// The icon of a plain OK message box.
enum class BoxIcon { None, Exclamation };

// Opaque ICMP handle; 0 and kInvalidIcmpHandle both mean "no handle".
using IcmpHandle = uintptr_t;
inline constexpr IcmpHandle kInvalidIcmpHandle = ~IcmpHandle{0};

inline constexpr uint32_t kAddressNone = 0xFFFFFFFFu;  // INADDR_NONE

struct ProbePlatform {
  // WSAStartup: 0 on success, fills info.
  std::function<int(uint16_t version, SocketLibraryInfo& info)> startSockets;
  // WSACleanup: 0 on success.
  std::function<int()> stopSockets;
  // inet_addr: the address in network byte order, kAddressNone when rejected.
  std::function<uint32_t(const std::string& address)> convertAddress;
  std::function<IcmpHandle()> openIcmp;
  // IcmpSendEcho: the number of replies written into reply.
  std::function<uint32_t(IcmpHandle handle, uint32_t address, const std::string& data, const void* options,
                         void* reply, uint32_t replySize, uint32_t timeoutMs)>
      sendEcho;
  std::function<void(IcmpHandle handle)> closeIcmp;
  // gethostbyname: the bytes of the host's first address (h_length of them), nothing when the
  // resolver gives no record.
  std::function<std::optional<std::vector<uint8_t>>(const std::string& name)> hostByName;
  // gethostbyaddr with AF_INET and the length of address: the host's name as the resolver gives it.
  std::function<std::optional<std::string>(const std::vector<uint8_t>& address)> hostByAddress;
  // A plain OK message box with the application's title (ui/app_info.h).
  std::function<void(const std::string& text, BoxIcon icon)> showMessage;
  // Ends the program at once.
  std::function<void()> endProgram;
};

// The table the probes use on Windows: the real calls (Windows build only). Tests may replace an
// entry for a while and put it back.
ProbePlatform& ProbeSystem();

}  // namespace corvane
