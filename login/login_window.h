// The login window Form1: the client's first window, and the window the session window shows again
// after a drop.
#pragma once

namespace corvane {

// Creates and shows a new login window; its load runs (start-up checks, version query, settings,
// single-copy check, then the server list or, after a drop, the redial).
void ShowLoginWindow();

}  // namespace corvane
