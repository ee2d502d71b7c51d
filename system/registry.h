// The Registry module: the client reads and writes the registry only through these operations.
//
// Each operation names its key by one text, the key path: a root name, "\", and the sub-key path
// below that root ("HKEY_LOCAL_MACHINE\SOFTWARE\QVLX"); a path without "\" is the root alone.
// Each splits the path, opens its own key, does one thing and closes the key again on every path.
// Reads give the data or the text "Error"; writes give the empty result. A malformed path shows
// the message "Incorrect Format:" and touches nothing; a root name not known (names are compared
// with their case) gives the empty result without a message.
//
// Texts are UTF-8 here and handed to Windows in the ANSI code page. Every operation comes twice:
// with the registry to use (any build), and on Windows without it, for the real registry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "system/registry_api.h"
#include "system/registry_result.h"

namespace corvane::Registry {

// The predefined handle value of a root name ("HKEY_CLASSES_ROOT" .. "HKEY_DYN_DATA"); 0 for any
// other text.
[[nodiscard]] RegKey RootKeyFromName(std::string_view rootName);

struct KeyPath {
  bool wellFormed = false;  // false: ends with "\" or does not start with "HKEY_"
  RegKey root = 0;          // 0 when the root name is not known
  std::string subKey;       // UTF-8; empty for the root itself
};
[[nodiscard]] KeyPath SplitKeyPath(std::string_view path);
// The text of the malformed-path message: "Incorrect Format:", two line feeds, the path.
[[nodiscard]] std::string IncorrectFormatMessage(std::string_view path);

// The operations the client uses.
// Creates the key with any missing keys above it (RegCreateKeyA), or just opens it.
RegistryResult CreateKey(RegistryApi& api, std::string_view path);
// Writes a REG_DWORD into an existing key (KEY_WRITE); a missing key gets nothing.
RegistryResult SetDWordValue(RegistryApi& api, std::string_view path, std::string_view name, std::int32_t value);
// The REG_DWORD as a number (KEY_READ, a 4-byte buffer); "Error" when the key or value cannot be
// read and for a value of another type or size, which would only give a meaningless number.
[[nodiscard]] RegistryResult GetDWordValue(RegistryApi& api, std::string_view path, std::string_view name);
// Writes the text as REG_SZ in the ANSI code page, its NUL counted, into an existing key.
RegistryResult SetStringValue(RegistryApi& api, std::string_view path, std::string_view name, std::string_view text);
// The text of a REG_SZ (or REG_EXPAND_SZ, not expanded) read into a 255-byte buffer, up to its
// first NUL, leading and trailing spaces removed; "Error" when the key or value cannot be read,
// when it needs more than 255 bytes (its NUL included) and for a value of another type.
[[nodiscard]] RegistryResult GetStringValue(RegistryApi& api, std::string_view path, std::string_view name);

// Offered beside them; the client does not call them.
// Deletes the key named by the path (it must have no sub-keys); a root is never deleted.
RegistryResult DeleteKey(RegistryApi& api, std::string_view path);
// Writes the text's ANSI bytes as REG_BINARY (a double-byte character gives its two bytes).
RegistryResult SetBinaryValue(RegistryApi& api, std::string_view path, std::string_view name, std::string_view text);
// The bytes of a value of any type and size, as text from the ANSI code page; "Error" when the key
// or value cannot be read.
[[nodiscard]] RegistryResult GetBinaryValue(RegistryApi& api, std::string_view path, std::string_view name);

// A Windows error code of a registry call as text.
[[nodiscard]] std::string RegistryErrorText(long code);

// A value's type and bytes exactly as stored, for values that are not ANSI text (the protected
// password). Read gives nothing when the key or value cannot be read or the path is not usable.
struct RawValue {
  std::uint32_t type = kRegNone;
  std::string bytes;
};
[[nodiscard]] std::optional<RawValue> ReadRawValue(RegistryApi& api, std::string_view path, std::string_view name);
// Gives false when nothing was written.
[[nodiscard]] bool WriteRawValue(RegistryApi& api, std::string_view path, std::string_view name, const RawValue& value);

// The size of the buffer GetStringValue reads into; a text needs one byte more for its NUL.
inline constexpr std::uint32_t kStringBufferSize = 255;

#ifdef _WIN32
// The same on the real registry.
RegistryResult CreateKey(std::string_view path);
RegistryResult SetDWordValue(std::string_view path, std::string_view name, std::int32_t value);
[[nodiscard]] RegistryResult GetDWordValue(std::string_view path, std::string_view name);
RegistryResult SetStringValue(std::string_view path, std::string_view name, std::string_view text);
[[nodiscard]] RegistryResult GetStringValue(std::string_view path, std::string_view name);
RegistryResult DeleteKey(std::string_view path);
RegistryResult SetBinaryValue(std::string_view path, std::string_view name, std::string_view text);
[[nodiscard]] RegistryResult GetBinaryValue(std::string_view path, std::string_view name);
#endif

}  // namespace corvane::Registry
