#include "ui/message_box_win.h"

#include "base/ansi.h"
#include "ui/app_info.h"

namespace corvane::ui {

int ShowMessageBox(std::string_view text, UINT flags, HWND owner) {
  if (owner == nullptr) owner = ::GetActiveWindow();
  return ::MessageBoxW(owner, Widen(text).c_str(), Widen(kAppTitle).c_str(), flags);
}

}  // namespace corvane::ui
