// Stands in for the browser and for "explorer" in the login window's tests: appends one line to
// the file named by CORVANE_PAGES_LOG (the variable reaches it from the program that started it),
// or, when the desktop's shell started it with an environment of its own, to pages.log beside
// itself, and ends. The line, as UTF-8, tab-separated: the name it was started by, the folder it lies in,
// the file name of the program that started it, its command line as given, and its arguments.
//
//   explorer.exe    in place of the prefix's C:\windows\explorer.exe, and planted beside the
//                   program and in its current folder, where no copy may be started
//   browser.exe     the command of the http protocol in the tests' registry
#include <windows.h>
#include <tlhelp32.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

// The file name of the process that started this one, or "?" when it has ended or is not found.
std::wstring ParentName() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return L"?";
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  bool found = false;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) {
      parent = entry.th32ParentProcessID;
      found = true;
    }
  }
  std::wstring name = L"?";
  entry.dwSize = sizeof entry;
  for (BOOL more = found && Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == parent) name = Lower(entry.szExeFile);
  }
  CloseHandle(snapshot);
  return name.substr(name.find_last_of(L"\\/") + 1);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self);
  const size_t slash = path.find_last_of(L"\\/");
  wchar_t variable[MAX_PATH] = {};
  const DWORD n = GetEnvironmentVariableW(L"CORVANE_PAGES_LOG", variable, MAX_PATH);
  const std::wstring log = n > 0 && n < MAX_PATH ? std::wstring(variable) : path.substr(0, slash) + L"\\pages.log";
  const std::wstring folder = Lower(path.substr(0, slash));
  std::wstring name = Lower(path.substr(slash + 1));
  if (const size_t dot = name.find_last_of(L'.'); dot != std::wstring::npos) name.resize(dot);

  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring line = name + L"\t" + folder + L"\t" + ParentName() + L"\t" + GetCommandLineW();
  for (int i = 1; argv != nullptr && i < argc; ++i) line += L"\t" + std::wstring(argv[i]);
  const std::string out = Utf8(line) + "\n";

  HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  CloseHandle(file);
  return 0;
}
