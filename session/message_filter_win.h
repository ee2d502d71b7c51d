// The message filter functions that this system's user32 offers, bound at run time.
#pragma once

#include <windows.h>

#include "session/message_filter.h"

namespace corvane::session {

// ChangeWindowMessageFilterEx for `window` where user32 has it (Windows 7 and later), and
// ChangeWindowMessageFilter where it has that (Vista and later); empty functions elsewhere.
[[nodiscard]] MessageFilterFunctions UserMessageFilter(HWND window);

}  // namespace corvane::session
