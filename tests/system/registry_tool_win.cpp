// A console program that runs one registry operation of the client and prints its result, for
// the end-to-end tests (the malformed-path message box needs a real program to show it).
//
//   registry_tool create PATH
//   registry_tool get-string PATH NAME        prints  text:<value> | number:<n> | empty
//   registry_tool get-dword PATH NAME
//   registry_tool set-string PATH NAME TEXT
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/ansi.h"
#include "system/registry.h"

namespace {

void Print(const std::string& utf8) {
  const std::string line = utf8 + "\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::string Describe(const corvane::RegistryResult& r) {
  if (const std::string* t = std::get_if<std::string>(&r)) return "text:" + *t;
  if (const std::int32_t* n = std::get_if<std::int32_t>(&r)) return "number:" + std::to_string(*n);
  return "empty";
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* wargv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> a;
  for (int i = 0; i < argc; ++i) a.push_back(corvane::Narrow(wargv[i]));
  LocalFree(wargv);
  namespace R = corvane::Registry;
  if (a.size() == 3 && a[1] == "create") {
    Print(Describe(R::CreateKey(a[2])));
  } else if (a.size() == 4 && a[1] == "get-string") {
    Print(Describe(R::GetStringValue(a[2], a[3])));
  } else if (a.size() == 4 && a[1] == "get-dword") {
    Print(Describe(R::GetDWordValue(a[2], a[3])));
  } else if (a.size() == 5 && a[1] == "set-string") {
    Print(Describe(R::SetStringValue(a[2], a[3], a[4])));
  } else {
    Print("usage: registry_tool create|get-string|get-dword|set-string PATH [NAME [TEXT]]");
    return 2;
  }
  return 0;
}
