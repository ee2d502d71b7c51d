// Text at the boundary with Windows.
//
// The program keeps its texts as UTF-8. Windows takes window texts as UTF-16 and everything the
// dial-up records, the registry, the wire and the A functions carry in the system's ANSI code page
// (936 on a Chinese system). The native build converts with code page 936 so that tests see the
// same bytes as the program on a Chinese Windows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

// UTF-8 to the ANSI code page; characters the code page lacks become '?'.
std::string ToAnsi(std::string_view utf8);
// The ANSI code page to UTF-8, all at once (a double-byte character is never split).
std::string FromAnsi(std::string_view ansi);

// The ANSI code page to UTF-8 for bytes that are split at separators afterwards (a reply of the
// service, the configuration file), which may hold a double-byte character cut from its second
// byte. The system's conversion takes the byte after a lead byte as its second byte whatever it
// is: converted whole, "mowl\xC1" and a line end come out as "mowl?" without the line end. Here
// every byte below 0x40 (line ends, blanks, digits, ",", "#", "=", ":", ...) stands for itself,
// as it does in every ANSI code page, and each run of bytes between them is converted on its own.
// No such byte is ever the second byte of a double-byte character, so whole characters come out
// as FromAnsi gives them; a lone lead byte becomes the code page's stand-in character and the
// separator after it stays. ("|", 0x7C, can be a second byte, and stays in its run.)
std::string FromAnsiKeepingSeparators(std::string_view ansi);

// The rule of FromAnsiKeepingSeparators with any conversion of a run.
template <typename Convert>
std::string ConvertKeepingSeparators(std::string_view bytes, Convert&& convert) {
  std::string out;
  out.reserve(bytes.size());
  size_t run = 0;  // where the run of bytes from 0x40 up that is being gathered starts
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) >= 0x40) continue;
    if (i > run) out += convert(bytes.substr(run, i - run));
    if (i < bytes.size()) out += bytes[i];
    run = i + 1;
  }
  return out;
}
// UTF-8 to UTF-16 and back. Invalid UTF-8 sequences become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace corvane
