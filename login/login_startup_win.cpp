// The load of the login window: every step guarded, a failing one skipped.
#include <windows.h>

#include <ctime>
#include <random>

#include "base/ansi.h"
#include "connection/session_context.h"
#include "login/dial_calls_win.h"
#include "login/login_input.h"
#include "login/login_layout.h"
#include "login/login_rules.h"
#include "login/login_texts.h"
#include "login/login_window_win.h"
#include "notice/message_window_win.h"
#include "service/post_messege.h"
#include "service/session_exchanges.h"
#include "system/config.h"
#include "system/free_account.h"
#include "system/protected_password.h"
#include "system/registry.h"
#include "system/service_manager.h"
#include "system/settings.h"
#include "ui/message_box_win.h"

namespace corvane {
namespace {

const std::string kKey(kClientKey);

bool ScreenAt96Dpi() {
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return true;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi == 96;
}

// A number in [0, 1) from a generator seeded by the clock.
float SeededRandom() {
  std::mt19937 generator(static_cast<unsigned>(::GetTickCount()) ^ static_cast<unsigned>(::time(nullptr)));
  return static_cast<float>(generator() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace

void LoginWindow::OnLoad() {
  SessionContext& s = Session();
  // 1. The screen.
  if (!ScreenAt96Dpi()) (void)ui::ShowMessageBox(form1::kDpiText);
  // 2. Conflicting local services.
  if (ServiceManager::ServiceStatus(".", "W3SVC") == ServiceManager::kRunning ||
      ServiceManager::ServiceStatus(".", "Serv-U") == ServiceManager::kRunning) {
    Notify(form1::kIisTitle, form1::kIisText);
    Close();
    return;
  }
  // 3, 4. The version query decides the reach code, or ends an expired client.
  if (!VersionCheck()) return;
  // 5. A new session identifier.
  s.strSessionID = form1::MakeSessionId(CurrentLocalTime(), SeededRandom());
  // 6, 7.
  s.intOSVersion = form1::StoreOsVersionCode();
  s.intDialSeconds.store(0);
  s.bConnectDone.store(0);
  StopTimer(1);
  // 8. L2TP without the automatic IPsec policy.
  if (form1::NeedsProhibitIpSec(Registry::GetDWordValue(kRasManParametersKey, kValueProhibitIpSec))) {
    CreateResult = Registry::SetDWordValue(kRasManParametersKey, kValueProhibitIpSec, kProhibitIpSecOn);
  }
  // 9 to 14. The stored settings.
  ReadSettings();
  // 15. One copy only.
  s.bDialing.store(0);
  CheckExist();
  // 16. First load, or a load after a drop.
  DecideRedial();
  // 17. The server list, half a second later.
  StartTimer(2, 500, [this] { OnServerListTick(); });
}

bool LoginWindow::VersionCheck() {
  const VersionOutcome outcome = QueryServiceVersion(&PostForm);
  if (outcome.verdict == VersionVerdict::kCurrent) {
    Session().strReachCode = outcome.strReachCode;
    return true;
  }
  Notify(form1::kExpiredTitle, form1::kExpiredText);
  const std::string page = outcome.verdict == VersionVerdict::kExpired
                               ? form1::WebAddress(Config().WEB_SITE, "")
                               : form1::BackupHomePage(Config().BACKUP_SERVER);
  OpenWebPage(hwnd(), page);
  Close();
  return false;
}

void LoginWindow::ReadSettings() {
  const Configuration& cfg = Config();
  // "ulogname": its absence means the first run; the key is made here.
  const RegistryResult name = Registry::GetStringValue(kKey, kValueUserName);
  if (IsRegistryError(name)) {
    CreateResult = Registry::CreateKey(kKey);
    CreateResult = Registry::SetStringValue(kKey, kValueUserName, kFirstRunUserName);
  } else {
    strUname = ResultAsText(name);
  }
  txtUname.SetText(form1::LoginBoxText(strUname, cfg.FREE_USER));
  // "upwd", kept protected.
  const RegistryResult password = GetProtectedPassword(kKey, kValuePassword);
  if (IsRegistryError(password)) {
    CreateResult = SetProtectedPassword(kKey, kValuePassword, kFirstRunPassword);
  } else {
    strUpwd = ResultAsText(password);
  }
  txtUpwd.SetText(form1::LoginBoxText(strUpwd, cfg.FREE_PASSWORD));
  SetFocusedControl(form1::FocusStartsOnPassword(strUname) ? txtUpwd.hwnd() : txtUname.hwnd());
  // "advance" is kept, but the window always opens in the detailed view.
  const form1::StoredSetting advance = form1::ReadSetting(Registry::GetDWordValue(kKey, kValueAdvance), strAdvance);
  if (advance.storeFirstRun) CreateResult = Registry::SetDWordValue(kKey, kValueAdvance, kFirstRunAdvance);
  strAdvance = 1;
  Label6.SetText(form1::kToCompact);
  SetBackground(Image10.picture());
  // "mode".
  SessionContext& s = Session();
  const form1::StoredSetting mode = form1::ReadSetting(Registry::GetDWordValue(kKey, kValueMode), s.intMode);
  if (mode.storeFirstRun) CreateResult = Registry::SetDWordValue(kKey, kValueMode, kFirstRunMode);
  s.intMode = mode.value;
  if (const auto one = form1::ModeOneTickedFor(s.intMode)) (*one ? Option2 : Option1).Tick();
  // "rempwd".
  const form1::StoredSetting remember =
      form1::ReadSetting(Registry::GetDWordValue(kKey, kValueRememberPassword), strRemember);
  if (remember.storeFirstRun) {
    CreateResult = Registry::SetDWordValue(kKey, kValueRememberPassword, kFirstRunRememberPassword);
  }
  strRemember = remember.value;
  if (const auto ticked = form1::CheckedFor(strRemember)) Check1.SetChecked(*ticked);
  // "redial".
  const form1::StoredSetting redial = form1::ReadSetting(Registry::GetDWordValue(kKey, kValueRedial), strRedial);
  if (redial.storeFirstRun) CreateResult = Registry::SetDWordValue(kKey, kValueRedial, kFirstRunRedial);
  strRedial = redial.value;
  if (const auto ticked = form1::CheckedFor(strRedial)) Check2.SetChecked(*ticked);
  CheckRedialAllowed();
}

void LoginWindow::DecideRedial() {
  SessionContext& s = Session();
  if (s.strBestServer.empty()) {
    s.strBestServer = "none";
    return;
  }
  if (strRedial == 1) {
    // With "记住密码" unticked "upwd" is empty: the dropped session's own password, not the
    // free account's, goes into the box for the redial.
    txtUpwd.SetText(form1::RedialPasswordBox(strUpwd, sessionPassword_, Config().FREE_PASSWORD));
    lblState.SetText(form1::kRedialingState);
    pendingRedial_ = true;  // the connect command runs as soon as the window is shown
  } else {
    lblState.SetText(form1::kNoRedialState);
  }
}

void LoginWindow::CheckExist() {
  // One mutex for the process: the first copy owns it for its whole life.
  static HANDLE mutex = nullptr;
  static bool another = false;
  if (mutex == nullptr) {
    mutex = ::CreateMutexW(nullptr, FALSE, L"CorvaneLoginSingleCopy");
    another = mutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS;
  }
  if (!another) return;
  Notify(form1::kRunningTitle, form1::kRunningText);
  const std::wstring title = Widen(form1::kCaption);
  ::SetWindowTextW(hwnd(), L"");
  HWND first = nullptr;
  // Windows of our own class only: another program's window may bear the same title.
  for (HWND h = ::FindWindowW(ui::kWindowClassName, title.c_str()); h != nullptr;
       h = ::FindWindowExW(nullptr, h, ui::kWindowClassName, title.c_str())) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    if (pid != ::GetCurrentProcessId()) {
      first = h;
      break;
    }
  }
  if (first != nullptr) {
    if (::IsIconic(first)) ::ShowWindow(first, SW_RESTORE);
    ::SetForegroundWindow(first);
  }
  ::ExitProcess(0);
}

}  // namespace corvane
