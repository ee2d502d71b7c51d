// The registry calls of the Registry module, one method per Windows function it uses. The
// program's implementation (registry_win.cpp) calls the A functions; tests put an in-memory
// registry in its place (memory_registry.h). Names and texts are bytes of the ANSI code page.
#pragma once

#include <cstdint>
#include <string>

namespace corvane {

// A key handle as the 32-bit program sees it (HKEY); the predefined roots are 0x80000000 + n.
using RegKey = std::uint32_t;

// Windows error codes the module looks at.
inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorInvalidKeyHandle = 6;
inline constexpr long kErrorMoreData = 234;

// Value types.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

// Access masks.
inline constexpr std::uint32_t kKeyRead = 0x20019;
inline constexpr std::uint32_t kKeyWrite = 0x20006;

class RegistryApi {
 public:
  virtual ~RegistryApi() = default;
  // RegCreateKeyA(root, subKey, &key).
  virtual long CreateKey(RegKey root, const std::string& subKey, RegKey* key) = 0;
  // RegOpenKeyExA(root, subKey, 0, access, &key).
  virtual long OpenKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) = 0;
  // RegQueryValueExA(key, name, nullptr, &type, data, &size): `size` in, bytes stored out.
  virtual long QueryValue(RegKey key, const std::string& name, std::uint32_t* type, unsigned char* data,
                          std::uint32_t* size) = 0;
  // RegSetValueExA(key, name, 0, type, data, size).
  virtual long SetValue(RegKey key, const std::string& name, std::uint32_t type, const unsigned char* data,
                        std::uint32_t size) = 0;
  // RegDeleteKeyA(key, subKey).
  virtual long DeleteKey(RegKey key, const std::string& subKey) = 0;
  // RegCloseKey(key).
  virtual long CloseKey(RegKey key) = 0;
  // A plain message box (OK button, the application's title); `text` is UTF-8.
  virtual void ShowMessage(const std::string& text) = 0;
};

// The real registry (Windows only).
RegistryApi& SystemRegistryApi();

}  // namespace corvane
