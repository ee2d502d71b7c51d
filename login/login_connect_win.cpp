// The connect command and its cancel, the exit button, the unload, the dial watch and the
// hand-over to the session window.
#include <windows.h>

#include "connection/dial_texts.h"
#include "connection/session_context.h"
#include "login/dial_calls_win.h"
#include "login/login_input.h"
#include "login/login_rules.h"
#include "login/login_texts.h"
#include "login/login_window_win.h"
#include "notice/message_window_win.h"
#include "routes/route_manager.h"
#include "service/post_messege.h"
#include "service/session_exchanges.h"
#include "session/session_window.h"
#include "system/config.h"
#include "system/free_account.h"
#include "system/protected_password.h"
#include "system/registry.h"
#include "system/settings.h"

namespace corvane {
namespace {

const std::string kKey(kClientKey);

void Wait(DWORD milliseconds) { ::Sleep(milliseconds); }

// The dial-up code of an unreachable destination, whose text ("没找到服务器。…") tells a connect
// that has no server address to dial.
constexpr uint32_t kRasErrorNoServerFound = 769;

}  // namespace

void LoginWindow::OnConnectClick() {
  SessionContext& s = Session();
  const Configuration& cfg = Config();
  // The connection is up and is handed over at the watch's next tick: a press would dial again
  // over it.
  const DialFlagValues flags = s.dialFlags.Read();  // both at one moment
  const form1::ConnectPress press = form1::DecideConnectPress(flags.bDialing, flags.bConnectDone);
  if (press == form1::ConnectPress::kIgnore) return;
  // 1. The free account waits between two connections.
  if (form1::MustWaitBeforeConnect(txtUname.Text(), cfg.FREE_USER,
                                   Registry::GetDWordValue(kKey, kValueFreeWaitStamp), CurrentMinutesSince1980())) {
    Notify(std::string(kFreeWaitNoticeTitle), std::string(kFreeWaitNoticeText));
    return;
  }
  // 2. The dial watch.
  StartTimer(1, 1000, [this] { OnDialWatchTick(); });
  // 3. Not before the line detection has run.
  if (s.strBestServer == "none") {
    Notify(form1::kNotReadyTitle, form1::kNotReadyText);
    return;
  }
  if (press == form1::ConnectPress::kDial) {
    // 4. Idle: prepare and dial.
    ::EnableWindow(Image11.hwnd(), FALSE);
    s.bDialing.store(1);
    Image1.CopyPictureFrom(Image5);
    PrepareDial();
    if (!IsOpen()) return;
    if (s.strDialServer.empty()) {
      // No server to dial at all: the dial does not start, and the state line says so.
      Image1.CopyPictureFrom(Image3);
      s.bDialing.store(0);
      ::EnableWindow(Image11.hwnd(), TRUE);
      s.strDialState.Set(ErrorText(kRasErrorNoServerFound));
      lblState.SetText(s.strDialState.Get());
      return;
    }
    strRemember = Check1.Checked() ? 1 : 0;
    strRedial = Check2.Checked() ? 1 : 0;
    CreateResult = Registry::SetDWordValue(kKey, kValueMode, s.intMode);
    CreateResult = Registry::SetDWordValue(kKey, kValueRememberPassword, strRemember);
    CreateResult = Registry::SetDWordValue(kKey, kValueRedial, strRedial);
    s.strUserName = txtUname.Text();
    const form1::DialCredentials credentials =
        form1::ChooseCredentials(txtUname.Text(), txtUpwd.Text(), s.strReachCode, cfg.FREE_USER,
                                 cfg.SUBSTITUTE_USER, cfg.SUBSTITUTE_PASSWORD, cfg.PASSWORD_PREFIX);
    s.strDialUser = credentials.user;
    s.strDialPassword = credentials.password;
    form1::DialQvlx(s.strDialUser, s.strDialPassword);
  } else {
    // 5. Dialing: cancel.
    Image1.CopyPictureFrom(Image3);
    s.bDialing.store(0);
    form1::HangUpDial();
    ::EnableWindow(Image11.hwnd(), TRUE);
  }
}

void LoginWindow::PrepareDial() {
  SessionContext& s = Session();
  const Configuration& cfg = Config();
  form1::DialChoice choice;
  choice.reachCode = s.strReachCode;
  choice.ticked = TickedLine();
  for (size_t i = 0; i < XPCombo.size(); ++i) {
    if (XPCombo[i] != nullptr) choice.lists[i] = {XPCombo[i]->Text(), XPCombo[i]->ListIndex()};
  }
  choice.modeOneTicked = Option2.Checked();
  choice.userBox = txtUname.Text();
  choice.freeUser = cfg.FREE_USER;
  choice.cncip = cncip;
  choice.telip = telip;
  choice.bestServer = s.strBestServer;
  const form1::DialTarget previous{s.strDialServer, s.strLineFile, strUserline};
  const form1::DialPlan plan = form1::PrepareDial(choice, lists, cfg.BUILTIN_SERVERS, previous);
  if (plan.freeWholeNetwork) Notify(form1::kFreeVoidTitle, form1::kFreeVoidText);
  s.strDialServer = plan.target.dialServer;
  s.strLineFile = plan.target.lineFile;
  strUserline = plan.target.userline;
  s.strServerIP = s.strDialServer;
  s.intMode = plan.intMode;
  if (s.strDialServer.empty()) return;  // nothing is dialled; no entry without a number
  if (!form1::WriteEntry(cfg.FREE_USER, cfg.FREE_PASSWORD, s.strDialServer, plan.vpnStrategy)) {
    Notify(form1::kEntryFailedTitle, form1::kEntryFailedText);
  }
}

void LoginWindow::OnExitClick() {
  // A dial under way, or a connection that waits for the dial watch's hand-over, ends first.
  const form1::ExitDial dial = EndDialForExit();
  if (dial != form1::ExitDial::kNothing) {
    Image1.CopyPictureFrom(Image3);
    Wait(1000);
  }
  Close();
}

void LoginWindow::OnUnload() {
  // Also at the end of Windows (WM_ENDSESSION closes the window).
  if (EndDialForExit() != form1::ExitDial::kNothing) Wait(2000);
  XPCombo = {};
}

form1::ExitDial LoginWindow::EndDialForExit() {
  // Both flags read and cleared at once: the watch hands nothing over after this, and a
  // connected report that comes after it is found by the unload that follows.
  const DialFlagValues was = Session().dialFlags.TakeBoth();
  const form1::ExitDial dial = form1::DecideExitDial(was.bDialing, was.bConnectDone);
  if (dial == form1::ExitDial::kNothing) return dial;
  form1::HangUpDial();
  if (dial == form1::ExitDial::kHangUpAndDelete) form1::DeleteEntry();
  return dial;
}

void LoginWindow::OnDialWatchTick() {
  SessionContext& s = Session();
  const int seconds = AddDialSecond(s.intDialSeconds);
  const std::string state = s.strDialState.Get();
  if (!state.empty()) lblState.SetText(form1::DialStateLine(state, seconds, s.bDialing.load() == 1));
  if (s.bConnectDone.load() != 1) return;
  s.bConnectDone.store(0);

  // The stored entry becomes a harmless placeholder; the open connection is not affected.
  (void)form1::WriteEntry("qqq", "qqq", "127.0.0.1", 1);
  if (RouteManager::AddTunnelRoutes() == RouteManager::kRoutesOk) {
    sessionPassword_ = txtUpwd.Text();
    ShowSessionWindow();
    CreateResult = Registry::SetStringValue(kKey, kValueUserName, txtUname.Text());
    CreateResult = SetProtectedPassword(kKey, kValuePassword, Check1.Checked() ? txtUpwd.Text() : std::string());
  } else {
    form1::HangUpDial();
    (void)SendSessionOfflineNotice(&PostForm);
    Wait(2000);
    s.bDialing.store(0);
    Notify(form1::kCompatTitle, form1::kCompatText);
  }
  StopTimer(1);
  Close();
}

}  // namespace corvane
