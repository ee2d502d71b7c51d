// The remembered password ("upwd"), kept protected by the platform's data-protection service for
// the local machine and never stored as plain text.
//
// Stored form: a REG_BINARY value holding the protected blob exactly as the data-protection
// service gives it (CryptProtectData with CRYPTPROTECT_LOCAL_MACHINE over the password's UTF-8
// bytes). The empty password is stored as an empty REG_BINARY value. The blob is no ANSI text and
// soon longer than the 255 bytes a text read takes, so it goes through the registry as raw bytes.
//
// Reading:
//   - a REG_BINARY value gives the unprotected text; one that cannot be unprotected (corrupt,
//     protected on another computer) gives the empty text;
//   - a REG_SZ value (plain text written by something else, or by an older client) is read as a
//     text value is (GetStringValue) and taken as the password; the next write replaces it with
//     the protected form;
//   - a missing key or value, or a value of any other type, gives "Error".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "system/registry_api.h"
#include "system/registry_result.h"

namespace corvane {

// The data-protection service. The program's one (protected_password_win.cpp) protects for the
// local machine and never shows a prompt.
class DataProtectionApi {
 public:
  virtual ~DataProtectionApi() = default;
  [[nodiscard]] virtual std::optional<std::string> Protect(const std::string& plain) = 0;
  [[nodiscard]] virtual std::optional<std::string> Unprotect(const std::string& blob) = 0;
};

// The real service (Windows only).
DataProtectionApi& SystemDataProtectionApi();

// Writes `plain` protected under `name`; the key must exist. When protection fails the value is
// set to the empty password rather than left holding an older one. Gives the empty result.
RegistryResult SetProtectedPassword(RegistryApi& registry, DataProtectionApi& protection, std::string_view path,
                                    std::string_view name, std::string_view plain);
// The password as text, or "Error" (see above).
[[nodiscard]] RegistryResult GetProtectedPassword(RegistryApi& registry, DataProtectionApi& protection,
                                                  std::string_view path, std::string_view name);

#ifdef _WIN32
RegistryResult SetProtectedPassword(std::string_view path, std::string_view name, std::string_view plain);
[[nodiscard]] RegistryResult GetProtectedPassword(std::string_view path, std::string_view name);
#endif

}  // namespace corvane
