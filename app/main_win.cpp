// The program's entry: the DLL search limited to the system folder, the dial-up binding, then the
// login window; the program ends when its last window closes (app/program_end_win.h).
#include <windows.h>

#include "app/program_end_win.h"
#include "base/late_bound_win.h"
#include "connection/ras_api_win.h"
#include "login/login_window.h"
#include "ui/window_win.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  corvane::late::LimitDllSearchToSystemFolder();
  corvane::InstallWindowsRasApi();
  corvane::InstallProgramEndRule();
  corvane::ShowLoginWindow();
  MSG m{};
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (corvane::ui::HandleDialogKeys(m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return static_cast<int>(m.wParam);
}
