// The session window Form2: the only window of the client while a connection is up.
#pragma once

namespace corvane {

// Creates the session window, runs its load step (counters, account texts, tray icon,
// remaining hours, deletion of the placeholder entry) and shows it; a tenth of a second
// later it hides itself to the notification area. Called by the login window's hand-over
// once the routes are in place.
void ShowSessionWindow();

}  // namespace corvane
