// The WebPages module: a web page in the user's browser (the login window's links and notices,
// the session window's links and menu).
//
// The program runs as administrator. A page that this process opens with ShellExecuteA starts a
// browser that is not yet running with the administrator token, and whatever the user downloads
// and runs from it is elevated without a prompt. From Windows Vista on (NT 6.0, which brought
// elevation) a page is therefore handed to the desktop's shell, the Explorer of the signed-in
// user, which opens it in the user's own unelevated context; where no such shell can be had
// (Explorer is not the shell or not running, COM refuses), the process opens the page itself with
// ShellExecuteA "open" after all. Windows XP and older know no elevation and keep ShellExecuteA.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::WebPages {

// What GetVersionExA tells of the Windows the program runs on (its manifest declares every
// Windows up to 11, so later ones report what they are).
struct WindowsVersion {
  std::uint32_t platformId = 0;  // 1 Windows 9x, 2 NT
  std::uint32_t major = 0;
};

// The shell's ways of opening a page. The program's (web_pages_win.cpp) asks Windows; the tests
// record the calls.
class PageShell {
 public:
  virtual ~PageShell() = default;
  virtual WindowsVersion ReadVersion() = 0;
  // "open" through the desktop's shell (IShellDispatch2::ShellExecute of the desktop's view);
  // true when the shell took the page, false when there was no shell to ask or it refused.
  [[nodiscard]] virtual bool OpenThroughDesktop(const std::string& address) = 0;
  // ShellExecuteA "open" of this process, with SW_SHOW; its result is not examined.
  virtual void OpenHere(const std::string& address) = 0;
};

// Whether this Windows hands pages to the desktop's shell first: NT 6.0 (Vista) and later.
[[nodiscard]] bool HandsToDesktop(const WindowsVersion& version);

// Opens the page (a UTF-8 address) without waiting for it; a failure is not reported.
void Open(PageShell& shell, const std::string& address);

}  // namespace corvane::WebPages
