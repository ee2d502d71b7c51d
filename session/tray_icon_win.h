// The notification-area icon on Windows: the icons of the rate ladder as icon handles, and the
// one call through which the record goes to the shell.
#pragma once

#include <windows.h>

#include "session/notify_icon.h"
#include "session/session_window_win.h"

namespace corvane::session {

// The tray icon of `level`, drawn from its artwork with a smooth transparent edge.
[[nodiscard]] UniqueIcon MakeTrayIcon(int level);

// Shell_NotifyIconA with the 88-byte record; true when the shell took it.
[[nodiscard]] bool NotifyIcon(uint32_t message, const NotifyIconRecord& record);

// The handles as the record's 32-bit words.
[[nodiscard]] uint32_t HandleWord(const void* handle);

}  // namespace corvane::session
