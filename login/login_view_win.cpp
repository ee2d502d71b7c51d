// The view toggle and the links of the login window.
#include <windows.h>

#include <shellapi.h>

#include "base/ansi.h"
#include "login/login_artwork.h"
#include "login/login_layout.h"
#include "login/login_texts.h"
#include "login/login_window_win.h"
#include "probes/probe_window_win.h"
#include "resources/artwork_win.h"
#include "system/config.h"
#include "system/registry.h"
#include "system/settings.h"
#include "system/web_pages_win.h"

namespace corvane {
namespace {

const std::string kKey(kClientKey);

// The top of a control, in twips, from its place in pixels.
int TopTwips(const ui::PixelRect& p) { return p.top * ui::kTwipsPerPixel; }

ui::PixelRect WithTop(ui::PixelRect p, int top_twips) {
  p.top = ui::TwipsToPixels(top_twips);
  return p;
}

}  // namespace

void LoginWindow::OnViewToggle() {
  const bool compact = CompactShown();
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  form1::ViewPlaces now;
  now.height = client.bottom * ui::kTwipsPerPixel;
  now.buttonsTop = TopTwips(Image1.Place());
  now.probeTop = TopTwips(Image11.Place());
  now.frame2Top = TopTwips(Frame2.Place());
  const form1::ViewPlaces next = form1::Toggle(now, compact);
  if (!compact && Image9.picture() == nullptr) {
    Image9.Hold(art::RenderArtwork(form1::CompactBackground(Config().WEB_SITE)));
  }
  SetBackground(compact ? Image10.picture() : Image9.picture());
  for (ui::Picture* button : {&Image1, &Image6, &Image14}) button->Move(WithTop(button->Place(), next.buttonsTop));
  Image11.Move(WithTop(Image11.Place(), next.probeTop));
  Frame2.Move(WithTop(Frame2.Place(), next.frame2Top));
  SetClientSize(client.right, ui::TwipsToPixels(next.height));
  CreateResult = Registry::SetDWordValue(kKey, kValueAdvance, compact ? 1 : 0);
  Label6.SetText(compact ? form1::kToCompact : form1::kToDetailed);
}

void OpenWebPage(HWND owner, const std::string& address) {
  WebPages::Open(owner, address);
}

void StartExplorer(const std::string& address) {
  // The Windows folder's explorer.exe by its full path: a program named without its folder is
  // looked for beside this program and in the current folder first, and whatever lies there
  // under that name would run with the administrator rights of this one.
  char folder[MAX_PATH] = {};
  const UINT n = ::GetSystemWindowsDirectoryA(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  std::string application(folder, n);
  if (application.back() != '\\') application += '\\';
  application += "explorer.exe";
  std::string command = "explorer " + ToAnsi(address);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_SHOWMINIMIZED;
  PROCESS_INFORMATION pi{};
  if (::CreateProcessA(application.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
  }
}

void OpenProbeFromLogin() { OpenProbeWindow(); }

}  // namespace corvane
