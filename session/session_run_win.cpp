// Form2's one-second loop and the session's end: the tick, the drop rule, the disconnect command
// and the close handling with the reports.
#include <windows.h>

#include "base/ansi.h"
#include "connection/connection_status.h"
#include "connection/dial_function.h"
#include "connection/ras_api.h"
#include "notice/message_window_win.h"
#include "probes/probe_window_win.h"
#include "service/post_messege.h"
#include "service/session_exchanges.h"
#include "session/message_filter_win.h"
#include "session/session_texts.h"
#include "session/session_window_win.h"
#include "session/tray_icon_win.h"
#include "system/free_account.h"
#include "session/wait_stamp_win.h"

#if __has_include("login/login_window.h")
#include "login/login_window.h"
#else
namespace corvane {
// The login window's show (login/login_window.h): a new login window with its full load.
void ShowLoginWindow();
}  // namespace corvane
#endif

namespace corvane {
namespace {

using namespace session;

constexpr UINT_PTR kTimer1 = 1;

// The locale's thousands separator, as UTF-8 (',' when it cannot be read).
std::string ThousandsSeparator() {
  char buffer[8] = {};
  const int n = ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buffer, sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  if (n <= 0) return ",";
  return FromAnsi(buffer);
}

void SetBarWidth(ui::Picture& bar, const std::optional<int>& width, const std::string& tip) {
  if (width) {
    ui::PixelRect place = bar.Place();
    place.width = *width;
    bar.Move(place);
  }
  // The tool tip: the bar's own text, which the tip control shows.
  ::SetWindowTextW(bar.hwnd(), Widen(tip).c_str());
}

}  // namespace

void SessionWindow::OnTimer1() {
  ConnectionStatus::ReadConnectionStats();
  SessionContext& s = Session();
  if (s.bConnected == 0) {
    OnDropTick();
    return;
  }
  const ConnectedTick tick =
      RunConnectedTick(state, s.RasStats, SessionIsPaying(), s.strReachCode, ThousandsSeparator());
  if (tick.sendOnlineNotice) state.strReply = SendSessionOnlineNotice(PostForm);
  if (tick.checkServices) CheckServices();
  ApplyConnectedTick(tick);
}

void SessionWindow::CheckServices() {
  ServiceControlApi& api =
      SessionHooks().services != nullptr ? *SessionHooks().services : SystemServiceControlApi();
  const std::string web = ServiceManager::ServiceStatus(api, ".", kWebService);
  const std::string ftp = ServiceManager::ServiceStatus(api, ".", kFtpService);
  if (ServiceConflicts(web, ftp)) {
    state.bConflict = 1;
    (void)HangUpConnection(Session().hRasConn.load());
  }
}

void SessionWindow::ApplyConnectedTick(const ConnectedTick& tick) {
  Label6.SetText(tick.stateText);
  if (tick.trayLevel) SetTrayLevel(*tick.trayLevel);
  SetBarWidth(Image16, tick.sendBar, tick.sendTip);
  SetBarWidth(Image17, tick.recvBar, tick.recvTip);
  bar_tips_.Set(Image16.hwnd(), tick.sendTip);
  bar_tips_.Set(Image17.hwnd(), tick.recvTip);
  Label2.SetText(tick.sentText);
  Label8.SetText(tick.receivedText);
  Label5.SetText(tick.onlineText);
}

void SessionWindow::OnDropTick() {
  if (RunDropTick(state) == DropStep::kCounted) return;
  SessionContext& s = Session();
  if (s.bProbeOpen == 1) ProbeWindow::Instance().Close();
  Label6.SetText(kStateDropped);
  ShowNormal();
  state.bExit = 1;
  OnCloseRequest(false);
  const AfterDrop after = DecideAfterDrop(state, !SessionIsPaying());
  if (after.showLogin) {
    ShowLoginWindow();
    if (after.freeLimitNotice) {
      WriteFreeWaitStamp();
      s.strNoticeTitle = std::string(kFreeLimitTitle);
      s.strNoticeText = std::string(kFreeLimitText);
      ShowNotice(NoticeMode::kModal);
    }
  }
  if (after.conflictNotice) {
    s.strNoticeTitle = std::string(kConflictTitle);
    s.strNoticeText = std::string(kConflictText);
    ShowNotice(NoticeMode::kModeless);
  }
}

void SessionWindow::Disconnect() {
  const SessionContext& s = Session();
  const DisconnectPlan plan = PlanDisconnect(state, s.bConnected == 1, !SessionIsPaying());
  StopTimer(kTimer1);
  if (plan.hangUp) (void)HangUpConnection(s.hRasConn.load());
  if (plan.writeWaitStamp) WriteFreeWaitStamp();
  OnCloseRequest(false);
}

void SessionWindow::CloseRequest() { OnCloseRequest(false); }

void SessionWindow::OnCloseRequest(bool windows_ending) {
  if (!IsOpen()) return;
  if (DecideClose(state, windows_ending) == CloseAction::kHide) {
    ::ShowWindow(hwnd(), SW_MINIMIZE);
    ::ShowWindow(hwnd(), SW_HIDE);
    return;
  }
  EndSession();
  Close();
}

void SessionWindow::EndSession() {
  if (ended_) return;
  ended_ = true;
  if (SessionSendsEndReports()) {
    state.strReply = SendSessionOfflineNotice(PostForm);
    state.strReply = SendSessionAccountingReport(PostForm, EndFigures(state));
  }
  (void)NotifyIcon(kNimDelete, nid);
  (void)DeleteDialEntry(DialFunction::kEntryName);
}

// The window's close requests come here before the window layer sees them: WM_CLOSE from the
// system or another program, and the end of the Windows session; and the shell's start message.
void SessionWindow::InstallCloseHook() {
  taskbar_created_ = ::RegisterWindowMessageW(L"TaskbarCreated");
  message_filter_ = AllowThroughMessageFilter(UserMessageFilter(hwnd()), taskbar_created_);
  previous_procedure_ = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SessionWindow::CloseHook)));
}

LRESULT CALLBACK SessionWindow::CloseHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  SessionWindow& self = Instance();
  const WNDPROC previous = self.previous_procedure_;
  switch (msg) {
    case WM_CLOSE:
      self.OnCloseRequest(false);
      return 0;
    case WM_QUERYENDSESSION:
      // Windows only asks: another program may still refuse, and the Restart Manager asks too.
      // The session ends when the end comes.
      return TRUE;
    case WM_ENDSESSION:
      if (wp != FALSE) self.OnCloseRequest(true);
      return 0;
    default:
      break;
  }
  if (msg != 0 && msg == self.taskbar_created_) {
    // The shell started again (Explorer restarted): the icon must be added anew.
    (void)NotifyIcon(kNimAdd, self.nid);
    return 0;
  }
  return ::CallWindowProcW(previous, hwnd, msg, wp, lp);
}

}  // namespace corvane
