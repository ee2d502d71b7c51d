#include "base/late_bound_ip_win.h"
// After the IP helper, whose header wants the sockets before windows.h.
#include "base/late_bound_inet_win.h"
#include "base/late_bound_win.h"

#include <cstring>
#include <type_traits>

namespace corvane::late {

namespace {

// The search flags of LoadLibraryExA and SetDefaultDllDirectories, newer than the headers of XP.
constexpr DWORD kSearchDllLoadFolder = 0x00000100;  // LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR
constexpr DWORD kSearchSystem32 = 0x00000800;       // LOAD_LIBRARY_SEARCH_SYSTEM32

// A function of kernel32 that older Windows lacks, or null.
FARPROC Kernel32Function(const char* name) {
  HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
  return kernel != nullptr ? ::GetProcAddress(kernel, name) : nullptr;
}

// Whether LoadLibraryExA takes the search flags: where AddDllDirectory is, as Windows documents.
bool HasSearchFlags() {
  static const bool has = Kernel32Function("AddDllDirectory") != nullptr;
  return has;
}

}  // namespace

HMODULE LoadSystemLibrary(const char* name) {
  char path[MAX_PATH] = {};
  const UINT n = ::GetSystemDirectoryA(path, MAX_PATH);
  const std::size_t length = std::strlen(name);
  if (n == 0 || n + 1 + length + 1 > MAX_PATH) return nullptr;
  path[n] = '\\';
  std::memcpy(path + n + 1, name, length + 1);
  // The DLL's own imports are looked for beside it first: in the system folder as well. Where the
  // search flags are, they say so (the altered search path does not go with a default search
  // limited by LimitDllSearchToSystemFolder).
  const DWORD flags = HasSearchFlags() ? kSearchDllLoadFolder | kSearchSystem32 : LOAD_WITH_ALTERED_SEARCH_PATH;
  return ::LoadLibraryExA(path, nullptr, flags);
}

void LimitDllSearchToSystemFolder() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  const auto set = reinterpret_cast<SetDefaultDllDirectoriesFn>(
      reinterpret_cast<void*>(Kernel32Function("SetDefaultDllDirectories")));
  if (set != nullptr) (void)set(kSearchSystem32);
}

namespace {

// The function `name` of `dll`, its DLL loaded at the first call and kept.
template <typename F>
F* Bound(const char* dll, const char* name) {
  HMODULE module = LoadSystemLibrary(dll);
  if (module == nullptr) return nullptr;
  return reinterpret_cast<F*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// One static pointer a function, bound on the first call; the type is the system's declaration.
#define CORVANE_BOUND(dll, name) \
  static const auto fn = Bound<std::remove_pointer_t<decltype(&::name)>>(dll, #name)

constexpr char kShell[] = "shell32.dll";
constexpr char kOle[] = "ole32.dll";
constexpr char kOleAut[] = "oleaut32.dll";
constexpr char kCrypt[] = "crypt32.dll";
constexpr char kIpHelper[] = "iphlpapi.dll";
constexpr char kInternet[] = "wininet.dll";

}  // namespace

HINSTANCE ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder, INT show) {
  CORVANE_BOUND(kShell, ShellExecuteA);
  // A value of 32 or less is a failure; 31 is "no association".
  return fn ? fn(owner, verb, file, parameters, folder, show) : reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

BOOL Shell_NotifyIconA(DWORD message, PNOTIFYICONDATAA data) {
  CORVANE_BOUND(kShell, Shell_NotifyIconA);
  return fn ? fn(message, data) : FALSE;
}

HRESULT CoInitialize(LPVOID reserved) {
  CORVANE_BOUND(kOle, CoInitialize);
  return fn ? fn(reserved) : E_FAIL;
}

void CoUninitialize() {
  CORVANE_BOUND(kOle, CoUninitialize);
  if (fn) fn();
}

HRESULT CoGetObject(LPCWSTR name, BIND_OPTS* options, REFIID iid, void** object) {
  CORVANE_BOUND(kOle, CoGetObject);
  if (fn) return fn(name, options, iid, object);
  if (object != nullptr) *object = nullptr;
  return E_FAIL;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
  CORVANE_BOUND(kOle, CoCreateInstance);
  if (fn) return fn(clsid, outer, context, iid, object);
  if (object != nullptr) *object = nullptr;
  return E_FAIL;
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  CORVANE_BOUND(kOleAut, SysAllocStringLen);
  return fn ? fn(text, length) : nullptr;
}

void SysFreeString(BSTR text) {
  CORVANE_BOUND(kOleAut, SysFreeString);
  if (fn) fn(text);
}

void VariantInit(VARIANTARG* value) {
  CORVANE_BOUND(kOleAut, VariantInit);
  if (fn) {
    fn(value);
  } else if (value != nullptr) {
    value->vt = VT_EMPTY;
  }
}

HRESULT VariantClear(VARIANTARG* value) {
  CORVANE_BOUND(kOleAut, VariantClear);
  return fn ? fn(value) : E_FAIL;
}

HRESULT VariantChangeType(VARIANTARG* to, VARIANTARG* from, USHORT flags, VARTYPE type) {
  CORVANE_BOUND(kOleAut, VariantChangeType);
  return fn ? fn(to, from, flags, type) : E_FAIL;
}

BOOL CryptProtectData(DATA_BLOB* in, LPCWSTR description, DATA_BLOB* entropy, PVOID reserved,
                      CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out) {
  CORVANE_BOUND(kCrypt, CryptProtectData);
  return fn ? fn(in, description, entropy, reserved, prompt, flags, out) : FALSE;
}

BOOL CryptUnprotectData(DATA_BLOB* in, LPWSTR* description, DATA_BLOB* entropy, PVOID reserved,
                        CRYPTPROTECT_PROMPTSTRUCT* prompt, DWORD flags, DATA_BLOB* out) {
  CORVANE_BOUND(kCrypt, CryptUnprotectData);
  return fn ? fn(in, description, entropy, reserved, prompt, flags, out) : FALSE;
}

DWORD GetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size) {
  CORVANE_BOUND(kIpHelper, GetAdaptersInfo);
  return fn ? fn(info, size) : ERROR_NOT_SUPPORTED;
}

DWORD CreateIpForwardEntry(PMIB_IPFORWARDROW row) {
  CORVANE_BOUND(kIpHelper, CreateIpForwardEntry);
  return fn ? fn(row) : ERROR_NOT_SUPPORTED;
}

DWORD DeleteIpForwardEntry(PMIB_IPFORWARDROW row) {
  CORVANE_BOUND(kIpHelper, DeleteIpForwardEntry);
  return fn ? fn(row) : ERROR_NOT_SUPPORTED;
}

DWORD GetIpForwardTable(PMIB_IPFORWARDTABLE table, PULONG size, BOOL order) {
  CORVANE_BOUND(kIpHelper, GetIpForwardTable);
  return fn ? fn(table, size, order) : ERROR_NOT_SUPPORTED;
}

HANDLE IcmpCreateFile() {
  CORVANE_BOUND(kIpHelper, IcmpCreateFile);
  return fn ? fn() : INVALID_HANDLE_VALUE;
}

BOOL IcmpCloseHandle(HANDLE handle) {
  CORVANE_BOUND(kIpHelper, IcmpCloseHandle);
  return fn ? fn(handle) : FALSE;
}

DWORD IcmpSendEcho(HANDLE handle, IPAddr destination, LPVOID data, WORD size, PIP_OPTION_INFORMATION options,
                   LPVOID reply, DWORD reply_size, DWORD timeout) {
  CORVANE_BOUND(kIpHelper, IcmpSendEcho);
  return fn ? fn(handle, destination, data, size, options, reply, reply_size, timeout) : 0;
}

HINTERNET InternetOpenA(LPCSTR agent, DWORD access, LPCSTR proxy, LPCSTR bypass, DWORD flags) {
  CORVANE_BOUND(kInternet, InternetOpenA);
  return fn ? fn(agent, access, proxy, bypass, flags) : nullptr;
}

HINTERNET InternetConnectA(HINTERNET session, LPCSTR server, INTERNET_PORT port, LPCSTR user, LPCSTR password,
                           DWORD service, DWORD flags, DWORD_PTR context) {
  CORVANE_BOUND(kInternet, InternetConnectA);
  return fn ? fn(session, server, port, user, password, service, flags, context) : nullptr;
}

HINTERNET HttpOpenRequestA(HINTERNET connection, LPCSTR verb, LPCSTR object, LPCSTR version, LPCSTR referrer,
                           LPCSTR* accept, DWORD flags, DWORD_PTR context) {
  CORVANE_BOUND(kInternet, HttpOpenRequestA);
  return fn ? fn(connection, verb, object, version, referrer, accept, flags, context) : nullptr;
}

BOOL HttpAddRequestHeadersA(HINTERNET request, LPCSTR headers, DWORD length, DWORD modifiers) {
  CORVANE_BOUND(kInternet, HttpAddRequestHeadersA);
  return fn ? fn(request, headers, length, modifiers) : FALSE;
}

BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD length, LPVOID optional, DWORD optionalLength) {
  CORVANE_BOUND(kInternet, HttpSendRequestA);
  return fn ? fn(request, headers, length, optional, optionalLength) : FALSE;
}

BOOL InternetQueryDataAvailable(HINTERNET file, LPDWORD available, DWORD flags, DWORD_PTR context) {
  CORVANE_BOUND(kInternet, InternetQueryDataAvailable);
  return fn ? fn(file, available, flags, context) : FALSE;
}

BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD size, LPDWORD read) {
  CORVANE_BOUND(kInternet, InternetReadFile);
  return fn ? fn(file, buffer, size, read) : FALSE;
}

BOOL InternetSetOptionA(HINTERNET handle, DWORD option, LPVOID buffer, DWORD length) {
  CORVANE_BOUND(kInternet, InternetSetOptionA);
  return fn ? fn(handle, option, buffer, length) : FALSE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  CORVANE_BOUND(kInternet, InternetCloseHandle);
  return fn ? fn(handle) : FALSE;
}

}  // namespace corvane::late
