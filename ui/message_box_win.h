// Plain message boxes with the application's title.
#pragma once

#include <windows.h>

#include <string_view>

namespace corvane::ui {

// Shows `text` (UTF-8) in a system message box titled with the application's title; `flags` are
// those of MessageBox (MB_OK when 0). Returns the button pressed.
int ShowMessageBox(std::string_view text, UINT flags = MB_OK, HWND owner = nullptr);

}  // namespace corvane::ui
