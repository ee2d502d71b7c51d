/*
 * Cuts a raw list item into tag and text, trimming the whole item first and then each half, with
 * stateless helpers for ASCII upper-casing and for counting UTF-8 characters by their lead bytes.
 */
#include "controls/tag_items.h"

namespace corvane {

std::string TrimItemBlanks(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string UpperCaseTag(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

size_t ItemCharCount(std::string_view utf8) {
  size_t n = 0;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// Cuts only where a character starts: with n = 2, "añb" gives its first three bytes. The result is
// a view into the caller's text.
std::string_view ItemFirstChars(std::string_view utf8, size_t n) {
  size_t seen = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (seen == n) return utf8.substr(0, i);
      ++seen;
    }
  }
  return utf8;
}

// " 01 = North " gives tag "01" and text "North"; "=a=b" loses its first "=" and stays whole, so
// tag and text are both "a=b".
TagSplit SplitTagItem(std::string_view item) {
  TagSplit r;
  r.item = TrimItemBlanks(item);
  if (!r.item.empty()) {
    const size_t eq = r.item.find('=');
    if (eq == 0) {
      r.item.erase(0, 1);
    } else if (eq != std::string::npos && eq == r.item.size() - 1) {
      r.item.pop_back();
    } else if (eq != std::string::npos) {
      r.tag = TrimItemBlanks(std::string_view(r.item).substr(0, eq));
      r.text = TrimItemBlanks(std::string_view(r.item).substr(eq + 1));
      r.split = true;
      return r;
    }
  }
  r.tag = r.item;
  r.text = r.item;
  return r;
}

}  // namespace corvane
