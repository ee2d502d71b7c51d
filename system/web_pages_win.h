// Web pages on Windows (web_pages.h): the desktop's shell from Vista on, else ShellExecuteA.
#pragma once

#include <windows.h>

#include <string>

namespace corvane::WebPages {

// Opens the page (a UTF-8 address); `owner` is the window a ShellExecuteA of this process names.
void Open(HWND owner, const std::string& address);

}  // namespace corvane::WebPages
