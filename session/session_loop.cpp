#include "session/session_loop.h"

#include <limits>

#include "service/reply_numbers.h"
#include "service/server_list.h"
#include "session/session_texts.h"

namespace corvane::session {
namespace {

// The statistics' unsigned counters as the window's 32-bit signed variables; a count beyond the
// signed range stays at its largest value rather than turning negative.
int32_t ToLong(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// What a counter moved over one tick: the difference modulo 2^32, read as signed, so that a
// counter that wrapped at 2^32 gives the bytes of the tick and one that went back a negative rate.
int32_t TickDifference(uint32_t counter, uint32_t last) {
  return static_cast<int32_t>(counter - last);
}

}  // namespace

void BeginSession(SessionWindowState& state, SessionContext& session, const LocalTime& now) {
  state.intWill = 0;
  state.lngTicks = 1;
  session.bProbeOpen = 0;
  session.bConnected = 1;
  session.RasStats = RAS_STATS{};
  session.RasStats.dwSize = kRasStatsSize;
  state.lngLastSent = 0;
  state.lngLastReceived = 0;
  state.dwLastSentCounter = 0;
  state.dwLastReceivedCounter = 0;
  state.intDropCount = 0;
  state.lngMaxSpeed = 0;
  state.strStartDate = StartDateText(now);
  state.bConflict = 0;
  state.strModeText = std::string(ModeText(session.intMode));
  state.bExit = 0;
}

std::string TipText(std::string_view user, bool isFree) {
  std::string tip(kTipPrefix);
  if (isFree) {
    tip += kTipFreeAccount;
  } else {
    tip += user;
    tip += kTipPayingSuffix;
  }
  return tip;
}

std::string_view AccountKindText(bool isFree) { return isFree ? kKindFree : kKindPaying; }

std::string AccountText(std::string_view user, bool isFree, std::string_view hoursReply) {
  if (isFree) return std::string(kAccountFree);
  std::string text(user);
  if (IsHoursNumber(hoursReply)) {
    text += "(登陆时剩余";
    text += TrimReplyText(hoursReply);
    text += "小时)";
  }
  return text;
}

std::string ConnectedStateText(std::string_view modeText) {
  return std::string(kStateConnected) + std::string(modeText);
}

ConnectedTick RunConnectedTick(SessionWindowState& state, const RAS_STATS& stats, bool paying,
                               std::string_view reachCode, std::string_view separator) {
  ConnectedTick out;
  state.lngTicks += 1;
  if (state.lngTicks % 60 == 0 && paying) {
    out.sendOnlineNotice = ServiceAnswered(reachCode);
    out.checkServices = true;
  }
  out.stateText = ConnectedStateText(state.strModeText);

  state.lngSendRate = TickDifference(stats.dwBytesXmited, state.dwLastSentCounter);
  state.lngRecvRate = TickDifference(stats.dwBytesRcved, state.dwLastReceivedCounter);
  state.lngTotalRate = ToLong(int64_t{state.lngSendRate} + state.lngRecvRate);
  if (state.lngTotalRate > state.lngMaxSpeed) state.lngMaxSpeed = state.lngTotalRate;
  state.dwLastSentCounter = stats.dwBytesXmited;
  state.dwLastReceivedCounter = stats.dwBytesRcved;
  state.lngLastSent = ToLong(stats.dwBytesXmited);
  state.lngLastReceived = ToLong(stats.dwBytesRcved);

  out.trayLevel = TrayLevel(state.lngTotalRate);

  state.lngSendRate = ClampBarRate(state.lngSendRate);
  state.lngRecvRate = ClampBarRate(state.lngRecvRate);
  out.sendBar = BarWidth(state.lngSendRate);
  out.recvBar = BarWidth(state.lngRecvRate);
  out.sendTip = KbpsText(state.lngSendRate);
  out.recvTip = KbpsText(state.lngRecvRate);

  out.sentText = GroupedTotal(stats.dwBytesXmited, separator);
  out.receivedText = GroupedTotal(stats.dwBytesRcved, separator);
  state.lngKeepTime = ToLong(stats.dwConnectDuration / 1000);
  out.onlineText = OnlineTimeText(state.lngKeepTime);
  state.intDropCount = 0;
  return out;
}

bool ServiceConflicts(std::string_view w3svcState, std::string_view servUState) {
  return w3svcState == "Running" || servUState == "Running";
}

DropStep RunDropTick(SessionWindowState& state) {
  if (state.intDropCount < 2) {
    state.intDropCount += 1;
    return DropStep::kCounted;
  }
  return DropStep::kEndSession;
}

AfterDrop DecideAfterDrop(const SessionWindowState& state, bool isFree) {
  AfterDrop out;
  if (state.bConflict == 0) {
    out.showLogin = true;
    out.freeLimitNotice = isFree;
  } else {
    out.conflictNotice = true;
  }
  return out;
}

DisconnectPlan PlanDisconnect(SessionWindowState& state, bool connected, bool isFree) {
  DisconnectPlan plan;
  state.intWill = 1;
  if (connected) {
    plan.hangUp = true;
    plan.writeWaitStamp = isFree;
  }
  state.bExit = 1;
  return plan;
}

CloseAction DecideClose(const SessionWindowState& state, bool windowsSessionEnding) {
  if (state.bExit == 0 && !windowsSessionEnding) return CloseAction::kHide;
  return CloseAction::kEndSession;
}

SessionFigures EndFigures(SessionWindowState& state) {
  state.strStartDate = ReportStartDate(state.strStartDate);
  SessionFigures f;
  f.strStartDate = state.strStartDate;
  f.lngKeepTime = state.lngKeepTime;
  f.lngLastSent = state.lngLastSent;
  f.lngLastReceived = state.lngLastReceived;
  f.lngMaxSpeed = state.lngMaxSpeed;
  f.intWill = state.intWill;
  return f;
}

}  // namespace corvane::session
