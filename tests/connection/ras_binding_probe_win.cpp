// Prints where the program took its run-time bound DLLs from, one line each ("name path"), after
// one call through each binding: the dial-up API, the DLLs bound at their first call, the sockets
// of the echo probes and WinINet (one post to a closed port of this machine). Then, for each
// further name on the command line, where a load by that bare name came from ("bare name path"),
// after the program's limit of the DLL search unless the first argument is "--unlimited".
#include <winsock2.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "connection/ras_api.h"
#include "connection/ras_api_win.h"
#include "probes/probe_platform.h"
#include "service/post_messege.h"
// After the program's own dial-up records, which the IP helper's system headers would clash with.
#include "base/late_bound_ip_win.h"
#include "base/late_bound_win.h"

namespace {

void PrintFrom(const char* name) {
  char path[MAX_PATH] = {};
  if (HMODULE module = GetModuleHandleA(name)) GetModuleFileNameA(module, path, MAX_PATH - 1);
  std::printf("%s %s\n", name, path[0] != '\0' ? path : "(not loaded)");
}

}  // namespace

int main(int argc, char** argv) {
  const bool unlimited = argc > 1 && std::strcmp(argv[1], "--unlimited") == 0;
  if (!unlimited) corvane::late::LimitDllSearchToSystemFolder();  // as WinMain does first
  corvane::InstallWindowsRasApi();
  (void)corvane::DeleteDialEntry("qvlx");
  PrintFrom("rasapi32.dll");

  namespace late = corvane::late;
  const HANDLE icmp = late::IcmpCreateFile();
  if (icmp != INVALID_HANDLE_VALUE) (void)late::IcmpCloseHandle(icmp);
  PrintFrom("iphlpapi.dll");
  DATA_BLOB none{};
  DATA_BLOB out{};
  (void)late::CryptUnprotectData(&none, nullptr, nullptr, nullptr, nullptr, 0, &out);
  PrintFrom("crypt32.dll");
  late::SysFreeString(nullptr);
  PrintFrom("oleaut32.dll");

  corvane::SocketLibraryInfo info;
  if (corvane::ProbeSystem().startSockets(0x0101, info) == 0) (void)corvane::ProbeSystem().stopSockets();
  PrintFrom("wsock32.dll");

  (void)corvane::PostForm("127.0.0.1", "1", "clientversion.asp", "");
  PrintFrom("wininet.dll");

  for (int i = unlimited ? 2 : 1; i < argc; ++i) {
    char path[MAX_PATH] = {};
    if (HMODULE module = LoadLibraryA(argv[i])) GetModuleFileNameA(module, path, MAX_PATH - 1);
    std::printf("bare %s %s\n", argv[i], path[0] != '\0' ? path : "(not loaded)");
  }
  return 0;
}
