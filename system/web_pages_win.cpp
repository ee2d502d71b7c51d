// The desktop's shell is the Explorer of the signed-in user, which runs unelevated. Its desktop
// window is found among the shell's windows (IShellWindows, in Explorer's process); its shell
// view gives the shell's automation object, whose ShellExecute runs in Explorer, so the browser
// it starts gets the user's own token. Every interface is asked for at run time: where one is
// missing (Explorer is not the shell, or not running) the page is opened here after all.
#include <windows.h>
#include <exdisp.h>
#include <servprov.h>
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>

#include "base/ansi.h"
#include "base/com_win.h"
#include "base/late_bound_win.h"
#include "system/web_pages.h"
#include "system/web_pages_win.h"

namespace corvane::WebPages {

namespace {

using com::Ptr;
using com::UniqueVariant;

template <typename I>
[[nodiscard]] bool Ask(IUnknown* object, REFIID iid, Ptr<I>& out) {
  return SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(out.put()))) && out;
}

// The desktop's shell automation object (IShellDispatch2), and the desktop window's process.
[[nodiscard]] bool FindDesktopShell(Ptr<IShellDispatch2>& shell, DWORD& process) {
  Ptr<IShellWindows> windows;
  if (FAILED(late::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                    reinterpret_cast<void**>(windows.put()))) ||
      !windows)
    return false;
  UniqueVariant location;
  location.value.vt = VT_I4;
  location.value.lVal = CSIDL_DESKTOP;
  UniqueVariant root;
  LONG desktopWindow = 0;
  Ptr<IDispatch> desktop;
  // S_FALSE: no desktop window among the shell's.
  if (windows.get()->FindWindowSW(&location.value, &root.value, SWC_DESKTOP, &desktopWindow, SWFO_NEEDDISPATCH,
                                  desktop.put()) != S_OK ||
      !desktop)
    return false;
  Ptr<IServiceProvider> services;
  if (!Ask(desktop.get(), IID_IServiceProvider, services)) return false;
  Ptr<IShellBrowser> browser;
  if (FAILED(services.get()->QueryService(SID_STopLevelBrowser, IID_IShellBrowser,
                                          reinterpret_cast<void**>(browser.put()))) ||
      !browser)
    return false;
  Ptr<IShellView> view;
  if (FAILED(browser.get()->QueryActiveShellView(view.put())) || !view) return false;
  Ptr<IDispatch> background;
  if (FAILED(view.get()->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, reinterpret_cast<void**>(background.put()))) ||
      !background)
    return false;
  Ptr<IShellFolderViewDual> folderView;
  if (!Ask(background.get(), IID_IShellFolderViewDual, folderView)) return false;
  Ptr<IDispatch> application;
  if (FAILED(folderView.get()->get_Application(application.put())) || !application) return false;
  if (!Ask(application.get(), IID_IShellDispatch2, shell)) return false;
  process = 0;
  (void)::GetWindowThreadProcessId(reinterpret_cast<HWND>(static_cast<LONG_PTR>(desktopWindow)), &process);
  return true;
}

class WindowsPageShell final : public PageShell {
 public:
  explicit WindowsPageShell(HWND owner) : owner_(owner) {}

  WindowsVersion ReadVersion() override {
    OSVERSIONINFOA info;
    std::memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    // A failed call leaves the zeroes: ShellExecuteA here, as on the oldest systems.
    (void)::GetVersionExA(&info);
    return {info.dwPlatformId, info.dwMajorVersion};
  }

  bool OpenThroughDesktop(const std::string& address) override {
    com::Apartment apartment;
    Ptr<IShellDispatch2> shell;
    DWORD explorer = 0;
    if (!FindDesktopShell(shell, explorer)) return false;
    com::UniqueBstr file = com::MakeBstr(address);
    UniqueVariant arguments;
    UniqueVariant folder;
    UniqueVariant verb;
    verb.value.vt = VT_BSTR;
    verb.value.bstrVal = com::MakeBstr("open").release();
    UniqueVariant show;
    show.value.vt = VT_I4;
    show.value.lVal = SW_SHOW;
    if (!file || verb.value.bstrVal == nullptr) return false;
    // The browser that Explorer starts may come to the front, as one started from here would.
    if (explorer != 0) (void)::AllowSetForegroundWindow(explorer);
    return SUCCEEDED(shell.get()->ShellExecute(file.get(), arguments.value, folder.value, verb.value, show.value));
  }

  void OpenHere(const std::string& address) override {
    (void)late::ShellExecuteA(owner_, "open", ToAnsi(address).c_str(), nullptr, nullptr, SW_SHOW);
  }

 private:
  HWND owner_;
};

}  // namespace

void Open(HWND owner, const std::string& address) {
  WindowsPageShell shell(owner);
  Open(shell, address);
}

}  // namespace corvane::WebPages
