#include "app/program_end_win.h"

#include <windows.h>

namespace corvane {
namespace {

// The class every window of the window layer has (ui/window_win.cpp).
constexpr wchar_t kClientWindowClass[] = L"CorvaneWindow";
constexpr wchar_t kWatcherClass[] = L"CorvaneProgramEnd";
constexpr UINT kMsgCheckEnd = WM_APP + 1;

HWND g_watcher = nullptr;
HHOOK g_hook = nullptr;

bool IsClientWindow(HWND h) {
  wchar_t cls[64] = {};
  ::GetClassNameW(h, cls, 64);
  cls[63] = L'\0';
  return ::lstrcmpW(cls, kClientWindowClass) == 0;
}

BOOL CALLBACK FindClientWindow(HWND h, LPARAM lp) {
  if (!IsClientWindow(h)) return TRUE;
  *reinterpret_cast<bool*>(lp) = true;
  return FALSE;
}

LRESULT CALLBACK WatcherProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == kMsgCheckEnd) {
    bool any = false;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindClientWindow, reinterpret_cast<LPARAM>(&any));
    if (!any) ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK CbtHook(int code, WPARAM wp, LPARAM lp) noexcept {
  if (code == HCBT_DESTROYWND && g_watcher != nullptr) {
    const HWND h = reinterpret_cast<HWND>(wp);
    if ((::GetWindowLongW(h, GWL_STYLE) & WS_CHILD) == 0 && IsClientWindow(h)) {
      ::PostMessageW(g_watcher, kMsgCheckEnd, 0, 0);
    }
  }
  return ::CallNextHookEx(g_hook, code, wp, lp);
}

}  // namespace

void InstallProgramEndRule() {
  if (g_watcher != nullptr) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &WatcherProcedure;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = kWatcherClass;
  ::RegisterClassExW(&wc);
  g_watcher = ::CreateWindowExW(0, kWatcherClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  g_hook = ::SetWindowsHookExW(WH_CBT, &CbtHook, nullptr, ::GetCurrentThreadId());
}

}  // namespace corvane
