#include "system/protected_password.h"

#include "system/registry.h"

namespace corvane {

RegistryResult SetProtectedPassword(RegistryApi& registry, DataProtectionApi& protection, std::string_view path,
                                    std::string_view name, std::string_view plain) {
  Registry::RawValue value{kRegBinary, {}};
  if (!plain.empty()) {
    // A failed protection stores the empty password: never the plain text, never a stale one.
    if (std::optional<std::string> blob = protection.Protect(std::string(plain))) value.bytes = std::move(*blob);
  }
  (void)Registry::WriteRawValue(registry, path, name, value);
  return {};
}

RegistryResult GetProtectedPassword(RegistryApi& registry, DataProtectionApi& protection, std::string_view path,
                                    std::string_view name) {
  if (!Registry::SplitKeyPath(path).wellFormed || Registry::SplitKeyPath(path).root == 0)
    return Registry::GetStringValue(registry, path, name);  // the message, or the empty result
  const std::optional<Registry::RawValue> v = Registry::ReadRawValue(registry, path, name);
  if (!v) return RegistryErrorResult();
  switch (v->type) {
    case kRegBinary: {
      if (v->bytes.empty()) return std::string();
      std::optional<std::string> plain = protection.Unprotect(v->bytes);
      if (!plain) return std::string();
      return std::string(plain->substr(0, plain->find('\0')));
    }
    case kRegSz:
    case kRegExpandSz:
      return Registry::GetStringValue(registry, path, name);
    default:
      return RegistryErrorResult();
  }
}

}  // namespace corvane
