#include "system/web_pages.h"

namespace corvane::WebPages {

bool HandsToDesktop(const WindowsVersion& version) {
  constexpr std::uint32_t kWindowsNt = 2;
  return version.platformId == kWindowsNt && version.major >= 6;
}

void Open(PageShell& shell, const std::string& address) {
  if (HandsToDesktop(shell.ReadVersion()) && shell.OpenThroughDesktop(address)) return;
  shell.OpenHere(address);
}

}  // namespace corvane::WebPages
