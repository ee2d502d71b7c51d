// Test host of the session window: dials the substitute dial-up service as the login window
// would, fills the session context, shows the session window and runs until the program's last
// window has closed. What the tests cannot see from outside (the icon's record, the window's
// state) it writes into a state file every tenth of a second; opened pages go into a file instead
// of a browser.
//
//   session_host.exe --user NAME --reach 115|218|101 --mode 0|1 --session-id ID --server IP
//                    --account-server HOST --free-user NAME --tick-ms N --state FILE --pages FILE
//                    --running W3SVC,Serv-U   (the local services that the minute's check finds running)
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/ansi.h"
#include "connection/dial_function.h"
#include "connection/ras_api_win.h"
#include "connection/session_context.h"
#include "session/session_window.h"
#include "session/session_window_win.h"
#include "system/config.h"
#include "system/service_manager.h"
#include "ui/window_win.h"

namespace corvane {

namespace {

std::map<std::string, std::string> g_args;
bool g_login_shown = false;

std::string Arg(const std::string& name, const std::string& fallback = "") {
  const auto it = g_args.find(name);
  return it == g_args.end() ? fallback : it->second;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

void WriteFileText(const std::string& path, const std::string& text, bool append) {
  if (path.empty()) return;
  if (append) {
    FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return;
  }
  const std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  ::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

// The windows of the client's window layer that this thread still has.
BOOL CALLBACK CountOne(HWND hwnd, LPARAM lp) {
  wchar_t cls[64] = {};
  ::GetClassNameW(hwnd, cls, 63);
  cls[63] = L'\0';
  if (std::wstring(cls) == L"CorvaneWindow") ++*reinterpret_cast<int*>(lp);
  return TRUE;
}

int OpenWindows() {
  int n = 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), CountOne, reinterpret_cast<LPARAM>(&n));
  return n;
}

void Publish() {
  SessionWindow& w = SessionWindow::Instance();
  const bool open = w.IsOpen();
  std::string j = "{";
  j += "\"open\": " + std::string(open ? "true" : "false");
  j += ", \"visible\": " + std::string(open && ::IsWindowVisible(w.hwnd()) ? "true" : "false");
  j += ", \"iconic\": " + std::string(open && ::IsIconic(w.hwnd()) ? "true" : "false");
  j += ", \"detailed\": " + std::string(open && w.IsDetailed() ? "true" : "false");
  j += ", \"tip\": \"" + Escape(FromAnsi(session::TipOf(w.nid))) + "\"";
  j += ", \"nid_size\": " + std::to_string(w.nid.cbSize);
  j += ", \"nid_hwnd\": " + std::to_string(w.nid.hWnd);
  j += ", \"level\": " + std::to_string(w.TrayLevelShown());
  j += ", \"ticks\": " + std::to_string(w.state.lngTicks);
  j += ", \"bExit\": " + std::to_string(w.state.bExit);
  j += ", \"intWill\": " + std::to_string(w.state.intWill);
  j += ", \"bConflict\": " + std::to_string(w.state.bConflict);
  j += ", \"hwnd\": " + std::to_string(reinterpret_cast<uintptr_t>(w.hwnd()));
  const char* filters[] = {"none", "window", "process"};
  j += ", \"message_filter\": \"" + std::string(filters[static_cast<int>(w.MessageFilterAsked())]) + "\"";
  j += ", \"login_shown\": " + std::string(g_login_shown ? "true" : "false");
  j += "}\n";
  WriteFileText(Arg("--state"), j, false);
}

void CALLBACK PublishTick(HWND, UINT, UINT_PTR, DWORD) { Publish(); }

// Pumps messages until the dial reports the connection or fails.
bool DialAndWait() {
  if (!DialFunction::CreateVpnEntry("VPN", DialFunction::kEntryName, "dialuser", "dialpw",
                                    Session().strDialServer, 2))
    return false;
  Session().bDialing.store(1);
  Session().hRasConn.store(
      DialFunction::DialEntry(DialFunction::kEntryName, "dialuser", "dialpw", "", ""));
  const DWORD deadline = ::GetTickCount() + 30000;
  while (Session().bConnectDone.load() != 1) {
    if (Session().bDialing.load() == 0 || ::GetTickCount() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&m);
      ::DispatchMessageW(&m);
    }
  }
  return true;
}

class LoginStandIn : public ui::Window {};

// The service manager as the host stands in for it: the services named by --running run, every
// other one cannot be opened.
class StandInServices : public ServiceControlApi {
 public:
  explicit StandInServices(std::string running) : running_(std::move(running)) {}
  ScHandle OpenManager(const std::string&, const std::string&, std::uint32_t) override { return 1; }
  ScHandle OpenServiceByName(ScHandle, const std::string& service, std::uint32_t) override {
    return !running_.empty() && ("," + running_ + ",").find("," + service + ",") != std::string::npos ? 2 : 0;
  }
  bool QueryStatus(ScHandle, std::uint32_t* state) override {
    *state = 4;  // running
    return true;
  }
  bool Start(ScHandle) override { return false; }
  bool Control(ScHandle, std::uint32_t) override { return false; }
  bool Close(ScHandle) override { return true; }

 private:
  std::string running_;
};

}  // namespace

// The login window's show, as the host stands in for it: a plain window the test can find.
void ShowLoginWindow() {
  static LoginStandIn window;
  g_login_shown = true;
  Publish();
  if (window.IsOpen()) return;
  ui::WindowSpec spec;
  spec.caption = "LoginStandIn";
  spec.width = 200;
  spec.height = 80;
  if (window.Create(spec)) window.ShowModeless();
}

}  // namespace corvane

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  using namespace corvane;
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  for (int i = 1; i + 1 < argc; i += 2) g_args[Narrow(argv[i])] = Narrow(argv[i + 1]);

  Configuration config = Config();
  config.ACCOUNT_SERVER = Arg("--account-server", config.ACCOUNT_SERVER);
  config.WEB_SITE = Arg("--web-site", config.WEB_SITE);
  config.FREE_USER = Arg("--free-user", config.FREE_USER);
  SetConfig(config);

  InstallWindowsRasApi();
  SessionContext& s = Session();
  s.strUserName = Arg("--user", "alice");
  s.strReachCode = Arg("--reach", "115");
  s.intMode = std::stoi(Arg("--mode", "0"));
  s.strSessionID = Arg("--session-id", "S1");
  s.strDialServer = Arg("--server", "10.8.0.1");
  s.strServerIP = s.strDialServer;

  SessionWindowHooks hooks;
  hooks.tick_ms = static_cast<UINT>(std::stoi(Arg("--tick-ms", "1000")));
  const std::string pages = Arg("--pages");
  hooks.open_page = [pages](const std::string& address) {
    WriteFileText(pages, address + "\n", true);
  };
  static StandInServices services(Arg("--running"));
  hooks.services = &services;
  SetSessionWindowHooks(hooks);

  if (!DialAndWait()) return 3;
  ::SetTimer(nullptr, 0, 100, PublishTick);
  ShowSessionWindow();
  Publish();

  MSG m;
  while (OpenWindows() > 0 && ::GetMessageW(&m, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  Publish();
  return 0;
}
