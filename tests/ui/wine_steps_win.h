// Helpers of the Wine tests that drive the client's windows inside the test process: steps that
// run inside a window's modal loop, clicks and mouse moves sent as messages, and a plain window
// to own the windows under test.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace corvane::wine_steps {

// Steps that run one after another from a thread timer, so they run inside the modal loop of
// the window under test.
inline std::deque<std::function<void()>> g_steps;

inline void CALLBACK RunNextStep(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_steps.empty()) {
    ::KillTimer(nullptr, id);
    return;
  }
  auto step = std::move(g_steps.front());
  g_steps.pop_front();
  step();
}

inline void Script(std::vector<std::function<void()>> steps) {
  g_steps.assign(steps.begin(), steps.end());
  ::SetTimer(nullptr, 0, 1, RunNextStep);
}

inline void Click(HWND control) {
  ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

inline void MouseMove(HWND hwnd, int x = 3, int y = 3) {
  ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

inline HBITMAP Shown(HWND picture) {
  return reinterpret_cast<HBITMAP>(::SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

inline std::wstring TextOf(HWND hwnd) {
  wchar_t buf[512] = {};
  ::GetWindowTextW(hwnd, buf, 512);
  buf[511] = L'\0';
  return buf;
}

// A plain visible top-level window that owns the windows under test.
class Owner {
 public:
  Owner() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"UiTestOwner";
    ::RegisterClassW(&wc);
    hwnd_ = ::CreateWindowExW(0, L"UiTestOwner", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                              200, 100, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetActiveWindow(hwnd_);
  }
  ~Owner() { ::DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_;
};

}  // namespace corvane::wine_steps
