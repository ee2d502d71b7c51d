// The Registry module on the real registry: the A functions, key handles as 32-bit words.
#include <windows.h>

#include "base/ansi.h"
#include "system/registry.h"
#include "ui/app_info.h"

namespace corvane {

static_assert(sizeof(HKEY) == sizeof(RegKey), "the program is 32-bit");

namespace {

HKEY H(RegKey k) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(k)); }
RegKey K(HKEY h) { return static_cast<RegKey>(reinterpret_cast<ULONG_PTR>(h)); }

class WindowsRegistry final : public RegistryApi {
 public:
  long CreateKey(RegKey root, const std::string& subKey, RegKey* key) override {
    HKEY h = nullptr;
    const LONG rc = RegCreateKeyA(H(root), subKey.c_str(), &h);
    *key = K(h);
    return rc;
  }
  long OpenKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) override {
    HKEY h = nullptr;
    const LONG rc = RegOpenKeyExA(H(root), subKey.c_str(), 0, access, &h);
    *key = K(h);
    return rc;
  }
  long QueryValue(RegKey key, const std::string& name, std::uint32_t* type, unsigned char* data,
                  std::uint32_t* size) override {
    DWORD t = REG_NONE;
    DWORD n = *size;
    const LONG rc = RegQueryValueExA(H(key), name.c_str(), nullptr, &t, data, &n);
    *type = t;
    *size = n;
    return rc;
  }
  long SetValue(RegKey key, const std::string& name, std::uint32_t type, const unsigned char* data,
                std::uint32_t size) override {
    return RegSetValueExA(H(key), name.c_str(), 0, type, data, size);
  }
  long DeleteKey(RegKey key, const std::string& subKey) override { return RegDeleteKeyA(H(key), subKey.c_str()); }
  long CloseKey(RegKey key) override { return RegCloseKey(H(key)); }
  void ShowMessage(const std::string& text) override {
    MessageBoxW(GetActiveWindow(), Widen(text).c_str(), Widen(ui::kAppTitle).c_str(), MB_OK);
  }
};

}  // namespace

RegistryApi& SystemRegistryApi() {
  static WindowsRegistry api;
  return api;
}

namespace Registry {

RegistryResult CreateKey(std::string_view path) { return CreateKey(SystemRegistryApi(), path); }
RegistryResult SetDWordValue(std::string_view path, std::string_view name, std::int32_t value) {
  return SetDWordValue(SystemRegistryApi(), path, name, value);
}
RegistryResult GetDWordValue(std::string_view path, std::string_view name) {
  return GetDWordValue(SystemRegistryApi(), path, name);
}
RegistryResult SetStringValue(std::string_view path, std::string_view name, std::string_view text) {
  return SetStringValue(SystemRegistryApi(), path, name, text);
}
RegistryResult GetStringValue(std::string_view path, std::string_view name) {
  return GetStringValue(SystemRegistryApi(), path, name);
}
RegistryResult DeleteKey(std::string_view path) { return DeleteKey(SystemRegistryApi(), path); }
RegistryResult SetBinaryValue(std::string_view path, std::string_view name, std::string_view text) {
  return SetBinaryValue(SystemRegistryApi(), path, name, text);
}
RegistryResult GetBinaryValue(std::string_view path, std::string_view name) {
  return GetBinaryValue(SystemRegistryApi(), path, name);
}

}  // namespace Registry

}  // namespace corvane
