#include "ui/text_wrap.h"

#include <cstdint>

namespace corvane::ui {
namespace {

// One character of the text: its code point and where its bytes lie.
struct Char {
  char32_t code = 0;
  size_t begin = 0;
  size_t end = 0;
};

std::vector<Char> SplitChars(std::string_view s) {
  std::vector<Char> out;
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t len = 1;
    char32_t code = b;
    if (b >= 0xF0 && b < 0xF8) {
      len = 4;
      code = b & 0x07;
    } else if (b >= 0xE0) {
      len = 3;
      code = b & 0x0F;
    } else if (b >= 0xC0) {
      len = 2;
      code = b & 0x1F;
    }
    if (i + len > s.size()) len = 1;
    for (size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) {
        len = k;
        break;
      }
      code = (code << 6) | (c & 0x3F);
    }
    if (len == 1 && b >= 0x80) code = 0xFFFD;
    out.push_back(Char{code, i, i + len});
    i += len;
  }
  return out;
}

bool IsWide(char32_t c) {
  return c >= 0x2E80;  // CJK, their punctuation and full-width forms
}

// Closing punctuation that must not start a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：':
    case U'）': case U'》': case U'」': case U'』': case U'”': case U'’': case U'…':
    case U'】': case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')':
      return true;
    default:
      return false;
  }
}

// May a line break before character i (0 < i)?
bool CanBreakBefore(const std::vector<Char>& cs, size_t i) {
  const char32_t prev = cs[i - 1].code;
  const char32_t cur = cs[i].code;
  if (IsClosing(cur)) return false;
  if (prev == U' ') return cur != U' ';
  return IsWide(prev) || IsWide(cur);
}

std::string_view Slice(std::string_view s, const std::vector<Char>& cs, size_t from, size_t to) {
  if (from >= to) return {};
  return s.substr(cs[from].begin, cs[to - 1].end - cs[from].begin);
}

std::string TrimEnd(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

// Wraps one paragraph (no line ends inside) and appends its lines.
void WrapParagraph(std::string_view para, int width, const MeasureText& measure,
                   std::vector<std::string>& lines) {
  const std::vector<Char> cs = SplitChars(para);
  size_t start = 0;
  while (start < cs.size()) {
    // Longest run from `start` that fits.
    size_t fit = start;
    while (fit < cs.size() && measure(TrimEnd(Slice(para, cs, start, fit + 1))) <= width) ++fit;
    if (fit == cs.size()) {
      lines.push_back(TrimEnd(Slice(para, cs, start, fit)));
      return;
    }
    // Break at the last opportunity within the run; a run without one breaks where it must
    // (at least one character per line, so a box narrower than a character still advances).
    size_t cut = start + 1;
    if (fit > start) {
      size_t c = fit;
      while (c > start && !CanBreakBefore(cs, c)) --c;
      cut = c > start ? c : fit;
    }
    lines.push_back(TrimEnd(Slice(para, cs, start, cut)));
    start = cut;
    while (start < cs.size() && cs[start].code == U' ') ++start;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view utf8, int width, const MeasureText& measure) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (true) {
    const size_t eol = utf8.find_first_of("\r\n", pos);
    const std::string_view para = utf8.substr(pos, eol == std::string_view::npos ? eol : eol - pos);
    if (para.empty()) {
      lines.emplace_back();
    } else {
      WrapParagraph(para, width, measure, lines);
    }
    if (eol == std::string_view::npos) break;
    pos = eol + 1;
    if (utf8[eol] == '\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
  }
  // An empty text has no lines; a text ending in a line end has no empty line after it.
  if (!lines.empty() && lines.back().empty() && (utf8.empty() || utf8.back() == '\n' || utf8.back() == '\r'))
    lines.pop_back();
  return lines;
}

int LinesThatFit(int height, int line_height) {
  if (line_height <= 0) return 1;
  const int n = height / line_height;
  return n < 1 ? 1 : n;
}

}  // namespace corvane::ui
