// The idle reference of the benchmark: a hidden window with the session window's two timers (1000
// ms and 100 ms) that do nothing.
#include <windows.h>

namespace {

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_TIMER) return 0;
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.lpszClassName = L"CorvaneReferenceTimers";
  ::RegisterClassW(&wc);
  HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"Reference timers", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                instance, nullptr);
  ::SetTimer(hwnd, 1, 1000, nullptr);
  ::SetTimer(hwnd, 2, 100, nullptr);
  MSG m{};
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) ::DispatchMessageW(&m);
  return 0;
}
