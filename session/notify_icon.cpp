#include "session/notify_icon.h"

#include <cstring>

namespace corvane::session {
namespace {

// The longest prefix of `ansi` within `limit` bytes that does not end in the first byte of a
// double-byte character (lead bytes 0x81..0xFE of code page 936).
size_t WholeCharacters(std::string_view ansi, size_t limit) {
  size_t i = 0;
  while (i < ansi.size()) {
    const auto c = static_cast<unsigned char>(ansi[i]);
    const size_t width = (c >= 0x81 && c <= 0xFE && i + 1 < ansi.size()) ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return i;
}

}  // namespace

NotifyIconRecord MakeNotifyIconRecord(uint32_t hwnd, uint32_t icon, std::string_view tipAnsi) {
  NotifyIconRecord r{};
  r.cbSize = kNotifyIconRecordSize;
  r.hWnd = hwnd;
  r.uID = 0;
  r.uFlags = kNifMessage | kNifIcon | kNifTip;
  r.uCallbackMessage = kWmMouseMove;
  r.hIcon = icon;
  std::memset(r.szTip, ' ', sizeof r.szTip);
  const size_t n = WholeCharacters(tipAnsi, sizeof r.szTip - 1);
  std::memcpy(r.szTip, tipAnsi.data(), n);
  r.szTip[n] = '\0';
  return r;
}

std::string TipOf(const NotifyIconRecord& record) {
  const void* end = std::memchr(record.szTip, '\0', sizeof record.szTip);
  const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - record.szTip)
                       : sizeof record.szTip;
  return std::string(record.szTip, n);
}

IconCommand IconCommandFor(int x, int16_t bProbeOpen) {
  if (x == kIconRightButtonUp) return IconCommand::kShowMenu;
  if (x == kIconLeftButtonUp && bProbeOpen == 0) return IconCommand::kRestoreWindow;
  return IconCommand::kNone;
}

}  // namespace corvane::session
