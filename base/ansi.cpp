#include "base/ansi.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace corvane {

#ifdef _WIN32

namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr,
                      nullptr);
  return out;
}

}  // namespace

std::string ToAnsi(std::string_view utf8) { return FromWide(CP_ACP, ToWide(CP_UTF8, utf8)); }
std::string FromAnsi(std::string_view ansi) { return FromWide(CP_UTF8, ToWide(CP_ACP, ansi)); }
std::wstring Widen(std::string_view utf8) { return ToWide(CP_UTF8, utf8); }
std::string Narrow(std::wstring_view wide) { return FromWide(CP_UTF8, wide); }

#else

namespace {

// Converts with iconv; an input sequence that cannot be converted becomes `bad` and is skipped.
std::string Convert(const char* to, const char* from, std::string_view in, std::string_view bad) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out;
  char buf[256];
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  while (left > 0) {
    char* dst = buf;
    size_t room = sizeof buf;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out.append(bad);
      // Skip one whole character: a wide unit, a UTF-8 sequence, or one byte.
      size_t step = 1;
      if (std::string_view(from) == "WCHAR_T") {
        step = sizeof(wchar_t);
      } else if (std::string_view(from) == "UTF-8") {
        const auto lead = static_cast<unsigned char>(*src);
        step = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      }
      src += step < left ? step : left;
      left -= step < left ? step : left;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToAnsi(std::string_view utf8) { return Convert("CP936", "UTF-8", utf8, "?"); }
std::string FromAnsi(std::string_view ansi) { return Convert("UTF-8", "CP936", ansi, "\xEF\xBF\xBD"); }

std::wstring Widen(std::string_view utf8) {
  // wchar_t is 32 bits natively: go through UTF-32.
  const std::string raw = Convert("WCHAR_T", "UTF-8", utf8, std::string("\xFD\xFF\x00\x00", 4));
  return std::wstring(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
}

std::string Narrow(std::wstring_view wide) {
  return Convert("UTF-8", "WCHAR_T",
                 std::string_view(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t)),
                 "\xEF\xBF\xBD");
}

#endif

std::string FromAnsiKeepingSeparators(std::string_view ansi) {
  return ConvertKeepingSeparators(ansi, [](std::string_view run) { return FromAnsi(run); });
}

}  // namespace corvane
