#include "substitutes/rasapi32/counters_win.h"

#include <windows.h>
#include <psapi.h>

#include <cstdint>
#include <string>

namespace corvane::substitute {

namespace {

using ProcessIdFn = DWORD(WINAPI*)(HANDLE);
using ImageNameFn = BOOL(WINAPI*)(HANDLE, DWORD, LPWSTR, PDWORD);

// Whether a process is a COM surrogate (dllhost.exe). Wine's COM starts one for WMI and keeps
// the handles of its process and first thread open for good, one pair every time it starts
// another; they are not the program's own and are counted apart.
bool IsSurrogate(DWORD pid) {
  const auto imageName = reinterpret_cast<ImageNameFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "QueryFullProcessImageNameW")));
  if (!imageName || pid == 0 || pid == GetCurrentProcessId()) return false;
  HANDLE process = OpenProcess(0x1000 /* PROCESS_QUERY_LIMITED_INFORMATION */, FALSE, pid);
  if (!process) return false;
  wchar_t name[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const bool ok = imageName(process, 0, name, &size) != FALSE;
  CloseHandle(process);
  if (!ok) return false;
  const std::wstring image(name, size);
  return image.size() >= 11 && lstrcmpiW(image.c_str() + image.size() - 11, L"dllhost.exe") == 0;
}

// Kernel handles of this process, without those of COM surrogates (`surrogate` gets their
// number): every handle value that the system takes as a handle of ours. (The system's handle
// list, NtQuerySystemInformation, would give the same, but under Wine reading it now and then
// ends the process.)
long KernelHandles(long* surrogate) {
  *surrogate = 0;
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  const auto processId = reinterpret_cast<ProcessIdFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetProcessId")));
  const auto threadProcess =
      reinterpret_cast<ProcessIdFn>(reinterpret_cast<void*>(GetProcAddress(kernel, "GetProcessIdOfThread")));
  long own = 0;
  for (UINT_PTR value = 4; value < 0x10000; value += 4) {
    HANDLE h = reinterpret_cast<HANDLE>(value);
    DWORD flags = 0;
    if (!GetHandleInformation(h, &flags)) continue;
    DWORD other = processId ? processId(h) : 0;
    if (other == 0 && threadProcess) other = threadProcess(h);
    if (other != 0 && IsSurrogate(other)) {
      ++*surrogate;
    } else {
      ++own;
    }
  }
  return own;
}

long GdiObjectsByIndex() {
  long n = 0;
  for (UINT_PTR i = 1; i < 0x10000; ++i) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0) ++n;
  }
  return n;
}

struct WindowCount {
  DWORD pid;
  long count;
};

BOOL CALLBACK CountChild(HWND hwnd, LPARAM param) {
  auto* c = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == c->pid) ++c->count;
  return TRUE;
}

BOOL CALLBACK CountTop(HWND hwnd, LPARAM param) {
  auto* c = reinterpret_cast<WindowCount*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == c->pid) {
    ++c->count;
    EnumChildWindows(hwnd, CountChild, param);  // every descendant, not only the first level
  }
  return TRUE;
}

long OwnWindows() {
  WindowCount c{GetCurrentProcessId(), 0};
  EnumWindows(CountTop, reinterpret_cast<LPARAM>(&c));
  for (HWND h = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); h;
       h = FindWindowExW(HWND_MESSAGE, h, nullptr, nullptr)) {
    CountTop(h, reinterpret_cast<LPARAM>(&c));
  }
  return c.count;
}

// Menus and icons (cursors included) of this process, by USER handle index: the index alone
// names the object, whatever its generation.
void MenusAndIcons(long* menus, long* icons) {
  *menus = 0;
  *icons = 0;
  for (UINT_PTR h = 0x20; h < 0x10000; h += 2) {
    if (IsMenu(reinterpret_cast<HMENU>(h))) {
      ++*menus;
      continue;
    }
    ICONINFO info{};
    if (GetIconInfo(reinterpret_cast<HICON>(h), &info)) {
      ++*icons;
      if (info.hbmMask) DeleteObject(info.hbmMask);
      if (info.hbmColor) DeleteObject(info.hbmColor);
    }
  }
}

uint64_t CommittedPrivateBytes() {
  uint64_t total = 0;
  MEMORY_BASIC_INFORMATION m{};
  for (const char* p = nullptr; VirtualQuery(p, &m, sizeof m) == sizeof m;) {
    if (m.State == MEM_COMMIT && m.Type == MEM_PRIVATE) total += m.RegionSize;
    const char* next = static_cast<const char*>(m.BaseAddress) + m.RegionSize;
    if (next <= p) break;
    p = next;
  }
  return total;
}

DWORD WINAPI EndAtOnce(void*) { return 0; }

// Wine may keep the stacks of the thread that ended last until another thread ends (a thread
// cannot free the stack it runs on), so the committed memory would depend on which thread that
// was: one of the dial's (2 MB of stack and Wine's own 1 MB) or a smaller one. A small thread of
// our own, started and ended before the count, makes the kept stacks the same at every count.
// (Windows frees a thread's stack when it ends.)
void SettleEndedThreadStacks() {
  HANDLE thread = CreateThread(nullptr, 64 * 1024, EndAtOnce, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return;
  (void)WaitForSingleObject(thread, 5000);
  CloseHandle(thread);
  Sleep(50);  // the ended thread hands the earlier stacks back after its handle is signalled
}

std::string Field(const char* name, long long value) {
  return std::string("\t") + name + "=" + std::to_string(value);
}

}  // namespace

std::string SampleCounters() {
  SettleEndedThreadStacks();
  // Icons first: their scan makes and deletes bitmaps, which must not be counted as GDI objects.
  long menus = 0, icons = 0;
  MenusAndIcons(&menus, &icons);
  DWORD handleCount = 0;
  const long reported = GetProcessHandleCount(GetCurrentProcess(), &handleCount) ? static_cast<long>(handleCount) : -1;
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  const long long privateUsage =
      GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory)
          ? static_cast<long long>(memory.PrivateUsage)
          : -1;
  OutputDebugStringA("counters: windows\n");
  const long windows = OwnWindows();
  OutputDebugStringA("counters: handles\n");
  std::string line;
  long surrogate = 0;
  line += Field("handles", KernelHandles(&surrogate));
  line += Field("handles_wine_surrogate", surrogate);
  line += Field("handles_reported", reported);
  OutputDebugStringA("counters: gdi\n");
  line += Field("gdi", GdiObjectsByIndex());
  OutputDebugStringA("counters: done\n");
  line += Field("gdi_reported", static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS)));
  line += Field("user", windows + menus + icons);
  line += Field("windows", windows);
  line += Field("menus", menus);
  line += Field("icons", icons);
  line += Field("user_reported", static_cast<long>(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)));
  line += Field("private", static_cast<long long>(CommittedPrivateBytes()));
  line += Field("private_reported", privateUsage);
  return line.substr(1);
}

}  // namespace corvane::substitute
