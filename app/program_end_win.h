// The program's one rule for its end: it ends when its last window closes.
//
// Every top-level window of the client (login, session, message and probe windows) has the window
// layer's class. When one of them is destroyed, a check is posted; when it runs and none of them is
// left (hidden ones count: the session window in the notification area), the program quits. The
// check runs after the handler that closed the window has finished, so a window that closes and
// shows the next one in the same handler (the session window after a drop shows the login window)
// does not end the program.
#pragma once

namespace corvane {

// Installs the rule for the calling thread (the user-interface thread); call once before the first
// window.
void InstallProgramEndRule();

}  // namespace corvane
