// What the program calls itself to the user.
#pragma once

namespace corvane::ui {

// The application's title: the caption of plain message boxes and of the login window.
inline constexpr const char* kAppTitle = "Corvane";

}  // namespace corvane::ui
