// The real platform of the probes: Windows Sockets 1.1 (wsock32) and the ICMP echo functions.
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <string>

#include "base/ansi.h"
#include "base/late_bound_ip_win.h"
#include "base/late_bound_win.h"
#include "probes/dns.h"
#include "probes/probe_platform.h"
#include "ui/message_box_win.h"

namespace corvane {

namespace {

// The Windows Sockets 1.1 library. Its functions are taken from wsock32.dll itself, so the
// probes use the 1.1 library whatever else the program links.
struct Sockets11 {
  int(WINAPI* startup)(WORD, LPWSADATA) = nullptr;
  int(WINAPI* cleanup)() = nullptr;
  unsigned long(WINAPI* inetAddr)(const char*) = nullptr;
  hostent*(WINAPI* byName)(const char*) = nullptr;
  hostent*(WINAPI* byAddr)(const char*, int, int) = nullptr;

  [[nodiscard]] bool Complete() const { return startup && cleanup && inetAddr && byName && byAddr; }
};

template <typename F>
void Bind(HMODULE module, const char* name, F& fn) {
  fn = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const Sockets11& Wsock32() {
  static const Sockets11 library = [] {
    Sockets11 s;
    // Kept loaded for the life of the process, like a linked import.
    if (HMODULE module = late::LoadSystemLibrary("wsock32.dll")) {
      Bind(module, "WSAStartup", s.startup);
      Bind(module, "WSACleanup", s.cleanup);
      Bind(module, "inet_addr", s.inetAddr);
      Bind(module, "gethostbyname", s.byName);
      Bind(module, "gethostbyaddr", s.byAddr);
    }
    if (!s.Complete()) s = Sockets11{};
    return s;
  }();
  return library;
}

int StartSockets(uint16_t version, SocketLibraryInfo& info) {
  const Sockets11& s = Wsock32();
  if (!s.startup) return WSASYSNOTREADY;
  WSADATA data{};
  const int result = s.startup(version, &data);
  if (result == 0) {
    info.wVersion = data.wVersion;
    info.wHighVersion = data.wHighVersion;
    info.iMaxSockets = data.iMaxSockets;
  }
  return result;
}

int StopSockets() {
  const Sockets11& s = Wsock32();
  return s.cleanup ? s.cleanup() : SOCKET_ERROR;
}

uint32_t ConvertAddress(const std::string& address) {
  const Sockets11& s = Wsock32();
  if (!s.inetAddr) return kAddressNone;
  return static_cast<uint32_t>(s.inetAddr(ToAnsi(address).c_str()));
}

IcmpHandle OpenIcmp() { return reinterpret_cast<IcmpHandle>(late::IcmpCreateFile()); }

uint32_t SendEchoRequest(IcmpHandle handle, uint32_t address, const std::string& data, const void* options,
                         void* reply, uint32_t replySize, uint32_t timeoutMs) {
  std::string bytes = ToAnsi(data);
  return late::IcmpSendEcho(reinterpret_cast<HANDLE>(handle), static_cast<IPAddr>(address), bytes.data(),
                      static_cast<WORD>(bytes.size()),
                      static_cast<PIP_OPTION_INFORMATION>(const_cast<void*>(options)), reply, replySize,
                      timeoutMs);
}

void CloseIcmp(IcmpHandle handle) { late::IcmpCloseHandle(reinterpret_cast<HANDLE>(handle)); }

std::optional<std::vector<uint8_t>> HostByName(const std::string& name) {
  const Sockets11& s = Wsock32();
  if (!s.byName) return std::nullopt;
  const hostent* host = s.byName(ToAnsi(name).c_str());
  if (host == nullptr) return std::nullopt;
  std::vector<uint8_t> first;
  // The record belongs to the library: copy the first address out at once.
  if (host->h_addr_list != nullptr && host->h_addr_list[0] != nullptr && host->h_length > 0) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(host->h_addr_list[0]);
    first.assign(bytes, bytes + host->h_length);
  }
  return first;
}

std::optional<std::string> HostByAddress(const std::vector<uint8_t>& address) {
  const Sockets11& s = Wsock32();
  if (!s.byAddr) return std::nullopt;
  const hostent* host =
      s.byAddr(reinterpret_cast<const char*>(address.data()), static_cast<int>(address.size()), AF_INET);
  if (host == nullptr) return std::nullopt;
  return FromAnsi(CopyHostName(host->h_name));
}

void ShowMessage(const std::string& text, BoxIcon icon) {
  (void)ui::ShowMessageBox(text, MB_OK | (icon == BoxIcon::Exclamation ? MB_ICONEXCLAMATION : 0u));
}

void EndProgram() { ExitProcess(0); }

}  // namespace

ProbePlatform& ProbeSystem() {
  static ProbePlatform platform{
      .startSockets = StartSockets,
      .stopSockets = StopSockets,
      .convertAddress = ConvertAddress,
      .openIcmp = OpenIcmp,
      .sendEcho = SendEchoRequest,
      .closeIcmp = CloseIcmp,
      .hostByName = HostByName,
      .hostByAddress = HostByAddress,
      .showMessage = ShowMessage,
      .endProgram = EndProgram,
  };
  return platform;
}

}  // namespace corvane
