// The bytes of a UTF-16 text, in either byte order, as Notepad's "Unicode" and "Unicode big
// endian" write them (mark included, when the text starts with U+FEFF).
#pragma once

#include <string>
#include <string_view>

namespace corvane::testing {

inline std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

}  // namespace corvane::testing
