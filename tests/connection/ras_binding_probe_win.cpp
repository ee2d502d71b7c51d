// Prints where the program's dial-up binding took rasapi32.dll from, after one call through it.
#include <windows.h>

#include <cstdio>

#include "connection/ras_api.h"
#include "connection/ras_api_win.h"

int main() {
  corvane::InstallWindowsRasApi();
  (void)corvane::DeleteDialEntry("qvlx");
  HMODULE module = GetModuleHandleA("rasapi32.dll");
  if (!module) {
    std::puts("rasapi32.dll not loaded");
    return 2;
  }
  char path[MAX_PATH] = {};
  GetModuleFileNameA(module, path, MAX_PATH - 1);
  std::puts(path);
  return 0;
}
