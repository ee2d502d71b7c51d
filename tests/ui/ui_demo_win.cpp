// A test program that opens the message window and the probe window from the command line, with
// a plain window of its own as their owner, before the login window exists to do it.
//
//   ui_demo notice TITLE TEXT              one modal notice
//   ui_demo notice-twice T1 X1 T2 X2       a modeless notice, then new texts and a second show
//   ui_demo probe CONFIG.ini               the probe window, opened as the session window does
//
// A text argument may be given as "hex:" and the hexadecimal bytes of its UTF-8 form, which
// survives any command-line conversion on the way into Wine.
//
// The owner's caption tells the test where the program is: "界面演示" while a window is open,
// then "界面演示:resumed" once the modal show has returned (the probe adds " bProbeOpen=N").
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "base/ansi.h"
#include "connection/session_context.h"
#include "notice/message_window_win.h"
#include "probes/probe_window_win.h"
#include "system/config.h"

namespace {

constexpr wchar_t kOwnerClass[] = L"CorvaneUiDemo";
constexpr char kOwnerCaption[] = "界面演示";

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

HWND MakeOwner() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = OwnerProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kOwnerClass;
  ::RegisterClassExW(&wc);
  HWND hwnd = ::CreateWindowExW(0, kOwnerClass, corvane::Widen(kOwnerCaption).c_str(),
                                WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  ::ShowWindow(hwnd, SW_SHOW);
  ::UpdateWindow(hwnd);
  return hwnd;
}

void SetStatus(HWND owner, const std::string& status) {
  ::SetWindowTextW(owner, corvane::Widen(std::string(kOwnerCaption) + ":" + status).c_str());
}

std::string DecodeArgument(const std::string& arg) {
  if (arg.rfind("hex:", 0) != 0) return arg;
  std::string out;
  for (size_t i = 4; i + 1 < arg.size(); i += 2)
    out += static_cast<char>(std::stoi(arg.substr(i, 2), nullptr, 16));
  return out;
}

std::vector<std::string> Arguments() {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(DecodeArgument(corvane::Narrow(argv[i])));
  ::LocalFree(argv);
  return args;
}

int RunLoop() {
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using corvane::Session;
  const std::vector<std::string> args = Arguments();
  if (args.empty()) return 2;
  HWND owner = MakeOwner();
  const std::string& command = args[0];
  if (command == "notice" && args.size() == 3) {
    corvane::Notify(args[1], args[2]);
    SetStatus(owner, "resumed");
  } else if (command == "notice-twice" && args.size() == 5) {
    Session().strNoticeTitle = args[1];
    Session().strNoticeText = args[2];
    corvane::ShowNotice(corvane::NoticeMode::kModeless);
    Session().strNoticeTitle = args[3];
    Session().strNoticeText = args[4];
    corvane::ShowNotice(corvane::NoticeMode::kModeless);
    SetStatus(owner, "shown-twice");
  } else if (command == "probe" && args.size() == 2) {
    corvane::SetConfig(corvane::LoadConfigurationFile(corvane::Widen(args[1])));
    Session().bProbeOpen = 1;
    corvane::OpenProbeWindow();
    SetStatus(owner, "resumed bProbeOpen=" + std::to_string(Session().bProbeOpen));
  } else {
    return 2;
  }
  return RunLoop();
}
