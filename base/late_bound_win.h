// Functions of the DLLs the login window does not need to show: the shell (links, the tray
// icon), COM and OLE automation (the WMI route query), the data-protection service (a remembered
// password), in late_bound_ip_win.h the IP helper (echo probes, routes) and in
// late_bound_inet_win.h WinINet (the requests to the service). The program binds
// each at its first call (LoadLibrary and GetProcAddress once, then kept for the process's life)
// instead of loading the DLLs at its start. Same names and arguments as the system's; a function that cannot be
// bound fails as its DLL documents a failure (FALSE, an error code, a null handle).
#pragma once

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <shellapi.h>
#include <wincrypt.h>

namespace corvane::late {

// A DLL of the system folder by its full path (`name` is its file name, e.g. "crypt32.dll"), never
// a file of that name in the program's folder or the current one, which anyone may have put there:
// the program runs as administrator. Null when it cannot be loaded.
HMODULE LoadSystemLibrary(const char* name);

// From now on a DLL loaded by its bare name, by the program or by a system DLL on its behalf (the
// theme DLL of the common controls, the crypto providers), comes from the system folder alone, not
// from the program's folder or the current one. Called first in WinMain. Only where Windows has
// SetDefaultDllDirectories (Windows 8 on, Vista and 7 with their update); elsewhere nothing changes.
void LimitDllSearchToSystemFolder();

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show);
BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data);

HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize();
HRESULT CoGetObject(LPCWSTR name, BIND_OPTS* options, REFIID iid, void** object);
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
void VariantInit(VARIANTARG* value);
HRESULT VariantClear(VARIANTARG* value);
HRESULT VariantChangeType(VARIANTARG* to, VARIANTARG* from, USHORT flags, VARTYPE type);

BOOL CryptProtectData(DATA_BLOB* in, LPCWSTR description, DATA_BLOB* entropy, PVOID reserved,
                      CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out);
BOOL CryptUnprotectData(DATA_BLOB* in, LPWSTR* description, DATA_BLOB* entropy, PVOID reserved,
                        CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out);

}  // namespace corvane::late
