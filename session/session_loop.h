// The session window's state and its rules apart from the window: the load's counters and
// texts, the one-second tick with statistics, the drop rule, the disconnect command and the close
// handling. Each step computes what the window must do; session_window_win.cpp then does it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "connection/ras_stats.h"
#include "connection/session_context.h"
#include "service/exchanges.h"
#include "service/session_exchanges.h"
#include "system/free_account.h"

namespace corvane::session {

// Form2's own variables; they live as long as the window object.
struct SessionWindowState {
  int16_t bExit = 0;
  int32_t lngKeepTime = 0;
  int32_t lngLastSent = 0;
  int32_t lngLastReceived = 0;
  // The statistics' own counters at that tick. The rates are taken from these, modulo 2^32:
  // the totals above stop at 2147483647, the counters go on and wrap at 2^32.
  uint32_t dwLastSentCounter = 0;
  uint32_t dwLastReceivedCounter = 0;
  int32_t lngSendRate = 0;
  int32_t lngRecvRate = 0;
  int32_t lngTotalRate = 0;
  int32_t lngMaxSpeed = 0;
  int32_t lngTicks = 0;
  int16_t intDropCount = 0;
  std::string strStartDate;
  std::string strModeText;
  int16_t bConflict = 0;
  int16_t intWill = 0;
  std::string strReply;
};

// The counters, start moment and mode text of the load (its steps 1, 4 to 7 and 9); also resets
// bProbeOpen and bConnected of the session context, and its RasStats to zeros with dwSize 60, so
// that nothing of an earlier connection reaches the new window.
void BeginSession(SessionWindowState& state, SessionContext& session, const LocalTime& now);

// --- account texts of the load ---

inline constexpr std::string_view kTipPrefix = "Corvane已连接-";
inline constexpr std::string_view kTipFreeAccount = "免费帐号(有流量及时间限制)";
inline constexpr std::string_view kTipPayingSuffix = "(VIP)";
inline constexpr std::string_view kKindPaying = "您是VIP用户";
inline constexpr std::string_view kKindFree = "本帐号有流量及时间限制";
inline constexpr std::string_view kAccountFree = "Corvane免费帐号";

// The icon's tip (UTF-8) and Label16's account kind.
[[nodiscard]] std::string TipText(std::string_view user, bool isFree);
[[nodiscard]] std::string_view AccountKindText(bool isFree);
// Label10: the free account's name, or the user name with the remaining hours when the reply
// of the remaining-hours query is a number (trimmed of blanks, tabs and line ends).
[[nodiscard]] std::string AccountText(std::string_view user, bool isFree,
                                      std::string_view hoursReply);
// Label6 while connected.
[[nodiscard]] std::string ConnectedStateText(std::string_view modeText);

// --- one tick with statistics ---

struct ConnectedTick {
  bool sendOnlineNotice = false;  // the minute's on-line notice
  bool checkServices = false;     // the minute's web/FTP service check
  std::optional<int> trayLevel;   // the icon to set (every connected tick), none for a negative rate
  std::optional<int> sendBar;     // bar widths; none keeps the bar as it is
  std::optional<int> recvBar;
  std::string sendTip;            // kbps texts
  std::string recvTip;
  std::string stateText;          // Label6
  std::string sentText;           // Label2
  std::string receivedText;       // Label8
  std::string onlineText;         // Label5
};

// Runs a connected tick over `stats` (what the statistics call just gave): counts the tick,
// computes the rates, the largest rate, the last totals and the keep time, and gives what to show
// and send. `separator` is the locale's thousands separator.
[[nodiscard]] ConnectedTick RunConnectedTick(SessionWindowState& state, const RAS_STATS& stats,
                                             bool paying, std::string_view reachCode,
                                             std::string_view separator);

// A service state text that means a conflicting local web or FTP server.
[[nodiscard]] bool ServiceConflicts(std::string_view w3svcState, std::string_view servUState);
inline constexpr std::string_view kWebService = "W3SVC";
inline constexpr std::string_view kFtpService = "Serv-U";

// --- the drop rule: a tick without statistics ---

enum class DropStep {
  kCounted,     // the first or second tick in a row: only counted
  kEndSession,  // the third: the session ends
};
[[nodiscard]] DropStep RunDropTick(SessionWindowState& state);

// What follows the session's end after a drop.
struct AfterDrop {
  bool showLogin = false;      // a new login window (which redials when asked to)
  bool freeLimitNotice = false;  // the free account: wait stamp, then the limit notice (modal)
  bool conflictNotice = false;   // the service conflict notice (modeless); the program then ends
};
[[nodiscard]] AfterDrop DecideAfterDrop(const SessionWindowState& state, bool isFree);

inline constexpr std::string_view kFreeLimitTitle = "免费用户提示";
inline constexpr std::string_view kFreeLimitText =
    "您的免费帐号已经达到时间限制,或因下载等达到流量限制。3分钟后可重新登陆使用。"
    "官方游戏的用户建议使用网游代理方式,全面加速网络环境,以获取最佳效果.";
inline constexpr std::string_view kConflictTitle = "此版本与IIS或FTP服务冲突";
inline constexpr std::string_view kConflictText =
    "请在开始-运行里输入services.msc打开服务管理器，将World Wide Web和FTP服务停止。";

// --- the disconnect command ---

struct DisconnectPlan {
  bool hangUp = false;          // the connection is up: hang it up
  bool writeWaitStamp = false;  // ... and for the free account record the wait stamp
};
// Sets intWill and bExit; `connected` is bConnected of the last tick.
[[nodiscard]] DisconnectPlan PlanDisconnect(SessionWindowState& state, bool connected,
                                            bool isFree);

// --- the close request of the window ---

enum class CloseAction {
  kHide,        // minimize, hide and cancel the close: the session goes on
  kEndSession,  // reports (when due), icon removed, entry deleted, the window closes
};
[[nodiscard]] CloseAction DecideClose(const SessionWindowState& state, bool windowsSessionEnding);

// The end of session figures the accounting report carries. Replaces the blanks of the state's
// strStartDate by "n" on the way (the report's form of the date).
[[nodiscard]] SessionFigures EndFigures(SessionWindowState& state);

}  // namespace corvane::session
