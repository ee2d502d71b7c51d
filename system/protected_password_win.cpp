// The data-protection service of Windows for the remembered password.
#include <windows.h>
#include <wincrypt.h>

#include "base/late_bound_win.h"
#include "system/protected_password.h"
#include "system/registry.h"

namespace corvane {

namespace {

// Both calls hand back memory that LocalFree releases.
std::optional<std::string> TakeBlob(BOOL ok, DATA_BLOB& out) {
  if (!ok) return std::nullopt;
  std::string bytes(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return bytes;
}

class WindowsDataProtection final : public DataProtectionApi {
 public:
  std::optional<std::string> Protect(const std::string& plain) override {
    DATA_BLOB in = {static_cast<DWORD>(plain.size()), reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
    DATA_BLOB out = {};
    const BOOL ok = late::CryptProtectData(&in, L"", nullptr, nullptr, nullptr,
                                     CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out);
    return TakeBlob(ok, out);
  }
  std::optional<std::string> Unprotect(const std::string& blob) override {
    DATA_BLOB in = {static_cast<DWORD>(blob.size()), reinterpret_cast<BYTE*>(const_cast<char*>(blob.data()))};
    DATA_BLOB out = {};
    const BOOL ok = late::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    return TakeBlob(ok, out);
  }
};

}  // namespace

DataProtectionApi& SystemDataProtectionApi() {
  static WindowsDataProtection api;
  return api;
}

RegistryResult SetProtectedPassword(std::string_view path, std::string_view name, std::string_view plain) {
  return SetProtectedPassword(SystemRegistryApi(), SystemDataProtectionApi(), path, name, plain);
}

RegistryResult GetProtectedPassword(std::string_view path, std::string_view name) {
  return GetProtectedPassword(SystemRegistryApi(), SystemDataProtectionApi(), path, name);
}

}  // namespace corvane
