// Text at the boundary with Windows.
//
// The program keeps its texts as UTF-8. Windows takes window texts as UTF-16 and everything the
// dial-up records, the registry, the wire and the A functions carry in the system's ANSI code page
// (936 on a Chinese system). The native build converts with code page 936 so that tests see the
// same bytes as the program on a Chinese Windows.
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// UTF-8 to the ANSI code page; characters the code page lacks become '?'.
std::string ToAnsi(std::string_view utf8);
// The ANSI code page to UTF-8, all at once (a double-byte character is never split).
std::string FromAnsi(std::string_view ansi);
// UTF-8 to UTF-16 and back. Invalid UTF-8 sequences become U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

}  // namespace corvane
