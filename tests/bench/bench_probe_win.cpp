// The benchmark's measuring hand inside Wine (tools/benchmark.py drives it):
//   bench_probe start [--keep] TIMEOUT_MS CAPTION PROGRAM [ARGS...]
//     starts PROGRAM and waits for a visible top-level window of its own with CAPTION (with "-",
//     only until it waits for input); prints "pid=N visible_ms=T working_set=BYTES children=C"
//     (C: the window's child windows, all levels), then ends the program (with --keep, leaves it
//     running).
//   bench_probe cpu MS PID...
//     prints "cpu_ms=T" for each process: the processor time it used in the next MS milliseconds.
//   bench_probe handover PID FILE TEXT TIMEOUT_MS CAPTION
//     waits until FILE holds TEXT, then until the process PID (0: any) has no visible window with
//     CAPTION;
//     prints "handover_ms=T" (from finding TEXT to the last window gone from the screen).
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Search {
  DWORD pid;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK Visit(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if ((s->pid != 0 && pid != s->pid) || !::IsWindowVisible(hwnd)) return TRUE;
  wchar_t text[256] = {};
  ::GetWindowTextW(hwnd, text, 256);
  if (std::wcscmp(text, s->caption) != 0) return TRUE;
  s->found = hwnd;
  return FALSE;
}

HWND Shown(DWORD pid, const wchar_t* caption) {
  Search s{pid, caption, nullptr};
  ::EnumWindows(Visit, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

bool Shows(DWORD pid, const wchar_t* caption) { return Shown(pid, caption) != nullptr; }

BOOL CALLBACK CountChild(HWND, LPARAM param) {
  ++*reinterpret_cast<int*>(param);
  return TRUE;
}

double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::wstring Wide(const char* s) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(n > 0 ? n - 1 : 0, L'\0');
  if (n > 1) ::MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  return w;
}

unsigned long long Cpu100ns(HANDLE process) {
  FILETIME created, ended, kernel, user;
  if (!::GetProcessTimes(process, &created, &ended, &kernel, &user)) return 0;
  auto v = [](FILETIME f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return v(kernel) + v(user);
}

bool FileHolds(const char* path, const char* text) {
  FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  std::string all;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) all.append(buffer, got);
  std::fclose(f);
  return all.find(text) != std::string::npos;
}

int Start(int argc, char** argv) {
  int a = 2;
  const bool keep = argc > a && std::strcmp(argv[a], "--keep") == 0;
  if (keep) ++a;
  if (argc < a + 3) return 2;
  const double timeout = std::atof(argv[a]);
  const std::wstring caption = Wide(argv[a + 1]);
  std::wstring command;
  for (int i = a + 2; i < argc; ++i) {
    if (!command.empty()) command += L' ';
    command += L'"' + Wide(argv[i]) + L'"';
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double t0 = Now();
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    std::printf("error=start\n");
    return 1;
  }
  if (caption == L"-") ::WaitForInputIdle(pi.hProcess, static_cast<DWORD>(timeout));
  HWND window = nullptr;
  while (caption != L"-" && (window = Shown(pi.dwProcessId, caption.c_str())) == nullptr) {
    if (Now() - t0 > timeout || ::WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      std::printf("pid=%lu error=no-window\n", pi.dwProcessId);
      return 1;
    }
    ::Sleep(10);  // each poll is work for the wineserver too: not more often
  }
  const double visible = Now() - t0;
  PROCESS_MEMORY_COUNTERS pmc{};
  pmc.cb = sizeof pmc;
  ::GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc);
  int children = 0;
  if (window != nullptr) ::EnumChildWindows(window, CountChild, reinterpret_cast<LPARAM>(&children));
  std::printf("pid=%lu visible_ms=%.1f working_set=%lu children=%d\n", pi.dwProcessId, visible,
              static_cast<unsigned long>(pmc.WorkingSetSize), children);
  std::fflush(stdout);
  if (!keep) {
    ::TerminateProcess(pi.hProcess, 0);
    ::WaitForSingleObject(pi.hProcess, 10000);
  }
  return 0;
}

int Cpu(int argc, char** argv) {
  if (argc < 4) return 2;
  const int n = argc - 3;
  HANDLE processes[16] = {};
  unsigned long long before[16] = {};
  for (int i = 0; i < n && i < 16; ++i) {
    processes[i] = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, static_cast<DWORD>(std::atol(argv[3 + i])));
    if (processes[i] == nullptr) return 1;
  }
  for (int i = 0; i < n && i < 16; ++i) before[i] = Cpu100ns(processes[i]);
  ::Sleep(static_cast<DWORD>(std::atol(argv[2])));
  for (int i = 0; i < n && i < 16; ++i) {
    std::printf("pid=%s cpu_ms=%.1f\n", argv[3 + i], static_cast<double>(Cpu100ns(processes[i]) - before[i]) / 10000.0);
  }
  return 0;
}

int Handover(int argc, char** argv) {
  if (argc < 7) return 2;
  const DWORD pid = static_cast<DWORD>(std::atol(argv[2]));
  const double timeout = std::atof(argv[5]);
  const std::wstring caption = Wide(argv[6]);
  const double start = Now();
  while (!FileHolds(argv[3], argv[4])) {
    if (Now() - start > timeout) {
      std::printf("error=no-report\n");
      return 1;
    }
    ::Sleep(2);
  }
  const double t0 = Now();
  while (Shows(pid, caption.c_str())) {
    if (Now() - t0 > timeout) {
      std::printf("error=still-shown\n");
      return 1;
    }
    ::Sleep(1);
  }
  std::printf("handover_ms=%.1f\n", Now() - t0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "start") == 0) return Start(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "cpu") == 0) return Cpu(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "handover") == 0) return Handover(argc, argv);
  std::fprintf(stderr, "usage: bench_probe start|cpu|handover ...\n");
  return 2;
}
