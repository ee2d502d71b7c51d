// Letting the shell's "TaskbarCreated" reach the session window. The program runs elevated, and
// from Windows Vista on the system drops messages that a process of lower integrity (Explorer)
// sends to it unless the window or the process allows them: without that, the icon would not
// come back after Explorer restarts. Windows 7 and later allow a message for one window
// (ChangeWindowMessageFilterEx), Vista only for the whole process (ChangeWindowMessageFilter),
// and XP has no filter at all; which of them user32 offers is found at run time.
#pragma once

#include <cstdint>
#include <functional>

namespace corvane::session {

struct MessageFilterFunctions {
  // Allows the message for the session window; empty where user32 has no such function.
  std::function<bool(uint32_t message)> allowForWindow;
  // Allows the message for the whole process; empty where user32 has no such function.
  std::function<bool(uint32_t message)> allowForProcess;
};

enum class MessageFilterCall {
  kNone,     // no filter to ask (XP), or no message to allow
  kWindow,   // the window's own filter
  kProcess,  // the process's filter
};

// Asks the narrowest filter there is to let `message` through; gives which one was asked.
MessageFilterCall AllowThroughMessageFilter(const MessageFilterFunctions& functions,
                                            uint32_t message);

}  // namespace corvane::session
