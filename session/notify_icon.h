// The notification-area icon's record as Shell_NotifyIconA takes it in its first, 88-byte ANSI
// form, and the icon's mouse messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::session {

// NOTIFYICONDATAA of the 32-bit program, first version: handles as 32-bit words.
struct NotifyIconRecord {
  uint32_t cbSize;
  uint32_t hWnd;
  uint32_t uID;
  uint32_t uFlags;
  uint32_t uCallbackMessage;
  uint32_t hIcon;
  char szTip[64];
};
inline constexpr uint32_t kNotifyIconRecordSize = 88;
static_assert(sizeof(NotifyIconRecord) == kNotifyIconRecordSize);
static_assert(offsetof(NotifyIconRecord, hWnd) == 4);
static_assert(offsetof(NotifyIconRecord, uID) == 8);
static_assert(offsetof(NotifyIconRecord, uFlags) == 12);
static_assert(offsetof(NotifyIconRecord, uCallbackMessage) == 16);
static_assert(offsetof(NotifyIconRecord, hIcon) == 20);
static_assert(offsetof(NotifyIconRecord, szTip) == 24);

inline constexpr uint32_t kNifMessage = 1;
inline constexpr uint32_t kNifIcon = 2;
inline constexpr uint32_t kNifTip = 4;
inline constexpr uint32_t kNimAdd = 0;
inline constexpr uint32_t kNimModify = 1;
inline constexpr uint32_t kNimDelete = 2;

// The icon's messages reach the window as mouse moves; the x of such a move is the mouse message
// the shell reports for the icon.
inline constexpr uint32_t kWmMouseMove = 0x0200;
inline constexpr int kIconLeftButtonUp = 0x0202;   // 514
inline constexpr int kIconRightButtonUp = 0x0205;  // 517

// The record as the load fills it: size 88, id 0, message, icon and tip flags, WM_MOUSEMOVE as
// the callback, `icon` as the picture. `tipAnsi` (ANSI code page bytes) is cut at 63 bytes, never
// inside a double-byte character, and followed by a NUL; the rest of the field is blanks.
[[nodiscard]] NotifyIconRecord MakeNotifyIconRecord(uint32_t hwnd, uint32_t icon,
                                                    std::string_view tipAnsi);
// The tip as it stands in the record, up to its NUL.
[[nodiscard]] std::string TipOf(const NotifyIconRecord& record);

// What a mouse move (real or from the icon) asks for beyond the hover reset.
enum class IconCommand {
  kNone,
  kShowMenu,       // right button released on the icon
  kRestoreWindow,  // left button released on the icon, no probe window open
};
[[nodiscard]] IconCommand IconCommandFor(int x, int16_t bProbeOpen);

}  // namespace corvane::session
