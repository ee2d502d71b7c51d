// Test helper: presses OK on every message box this process shows while it is alive, and
// remembers what each box said.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace corvane::testing {

struct SeenBox {
  std::wstring title;
  std::wstring text;
  bool icon = false;
};

class BoxCloser {
 public:
  BoxCloser() : worker_(CreateThread(nullptr, 0, &BoxCloser::Run, this, 0, nullptr)) {}
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;
  ~BoxCloser() { Stop(); }

  // Stops watching; gives the boxes that were seen and closed.
  std::vector<SeenBox> Stop() {
    stop_ = true;
    if (worker_ != nullptr) {
      WaitForSingleObject(worker_, INFINITE);
      CloseHandle(worker_);
      worker_ = nullptr;
    }
    return seen_;
  }

 private:
  static constexpr int kMessageTextId = 0xFFFF;

  struct Search {
    DWORD process;
    HWND found;
  };

  static std::wstring ClassOf(HWND window) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    cls[31] = L'\0';
    return cls;
  }

  static BOOL CALLBACK MatchBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && ClassOf(window) == L"#32770" &&
        GetDlgItem(window, IDOK) != nullptr) {
      search->found = window;
      return FALSE;
    }
    return TRUE;
  }

  static HWND FindBox() {
    Search search{GetCurrentProcessId(), nullptr};
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  static std::wstring TextOf(HWND window) {
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    buffer[511] = L'\0';
    return buffer;
  }

  static BOOL CALLBACK MatchIcon(HWND child, LPARAM param) {
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    if (_wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON &&
        IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0) {
      *reinterpret_cast<bool*>(param) = true;
    }
    return TRUE;
  }

  static bool ShowsIcon(HWND box) {
    bool icon = false;
    EnumChildWindows(box, MatchIcon, reinterpret_cast<LPARAM>(&icon));
    return icon;
  }

  static DWORD WINAPI Run(void* self) {
    static_cast<BoxCloser*>(self)->Watch();
    return 0;
  }

  void Watch() {
    while (!stop_) {
      HWND box = FindBox();
      if (box == nullptr) {
        Sleep(10);  // polling interval only; nothing is timed
        continue;
      }
      HWND textControl = GetDlgItem(box, kMessageTextId);
      seen_.push_back({TextOf(box), textControl ? TextOf(textControl) : L"", ShowsIcon(box)});
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
      while (!stop_ && IsWindow(box)) Sleep(10);
    }
  }

  std::atomic<bool> stop_{false};
  std::vector<SeenBox> seen_;
  HANDLE worker_;
};

}  // namespace corvane::testing
