// The process-wide session context: the values through which the login
// window, the connection engine, the route installer, the probe window and
// the session window hand work to one another.
//
// Every value is read and written on the user-interface thread, except the
// five of the dial hand-off, which the dial-up service's notification thread
// also touches: hRasConn and intDialSeconds are atomic words, bDialing and
// bConnectDone share one atomic word (connection/dial_flags.h), strDialState
// is replaced as a whole under a short lock. The writes of strDialState and
// bDialing can be watched in order (SetHandOffWatch).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/lock.h"
#include "connection/dial_flags.h"
#include "connection/ras_stats.h"

namespace corvane {

// A dial-up connection handle as a 32-bit word (HRASCONN of the 32-bit
// program). 0 means none.
using RasConnHandle = uint32_t;

// A text shared between two threads. A reader always gets a whole text,
// never a mixture of two writes.
class SharedText {
 public:
  explicit SharedText(const char* name) : name_(name) {}
  SharedText(const SharedText&) = delete;
  SharedText& operator=(const SharedText&) = delete;

  [[nodiscard]] std::string Get() const {
    std::lock_guard<Lock> hold(lock_);
    return text_;
  }
  void Set(std::string text) {
    {
      std::lock_guard<Lock> hold(lock_);
      text_.swap(text);
    }
    // the old text, now in `text`, is destroyed outside the lock when `text` goes
    NoteHandOffWrite(name_);
  }
  [[nodiscard]] bool Empty() const {
    std::lock_guard<Lock> hold(lock_);
    return text_.empty();
  }

 private:
  mutable Lock lock_;
  std::string text_;
  const char* name_;
};

// Texts are UTF-8; they are converted to the ANSI code page where Windows
// needs them.
struct SessionContext {
  // --- the dial hand-off (crosses threads) ---
  std::atomic<RasConnHandle> hRasConn{0};
  SharedText strDialState{"strDialState"};
  DialFlags dialFlags;  // bDialing and bConnectDone, changed together by the notifier
  DialFlags::Flag bDialing{dialFlags, DialFlags::kDialing, "bDialing"};
  std::atomic<int16_t> intDialSeconds{0};
  DialFlags::Flag bConnectDone{dialFlags, DialFlags::kConnectDone, nullptr};

  // --- user-interface thread only ---
  std::string strLineFile;  // "\telip.qx", "\cncip.qx", "\all.qx", "\game.qx" or "0"
  std::string strUserName;
  std::string strDialServer;
  std::string strServerIP;
  int32_t intMode = 0;  // 0 mode one (PPTP first), 1 mode two (L2TP first)
  std::string strNoticeTitle;
  std::string strNoticeText;
  std::string strSessionID;
  std::string strReachCode;  // "115", "218" or "101"
  std::string strDialUser;
  std::string strDialPassword;
  int16_t bProbeOpen = 0;
  std::string strBestServer;
  int32_t intOSVersion = 0;  // -1, 0, 1, 2 or 3
  std::string strTunnelIP;
  int32_t lngTunnelIfIndex = 0;
  RAS_STATS RasStats{};
  int16_t bConnected = 0;
};

// The one record of the process; it exists before first use and lives until
// the process ends.
[[nodiscard]] SessionContext& Session();

// Line selector values.
inline constexpr const char* kLineTelecomRanges = "\\telip.qx";
inline constexpr const char* kLineUnicomRanges = "\\cncip.qx";
inline constexpr const char* kLineAll = "\\all.qx";
inline constexpr const char* kLineGame = "\\game.qx";
inline constexpr const char* kLineNone = "0";

// Adds one second to the dial watch's count (intDialSeconds) and gives the new count. The count
// stops at 32767 instead of turning negative; the notifier may set it to 0 at any time.
int16_t AddDialSecond(std::atomic<int16_t>& seconds);

}  // namespace corvane
