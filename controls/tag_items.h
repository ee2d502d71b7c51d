// Tag codes of list items: "tag=text" split into its two halves, and the small text helpers the
// list control needs (blanks are the space character only, as the control has always trimmed).
#pragma once

#include <string>
#include <string_view>

namespace corvane {

// `SplitTagItem` applied to one item.
struct TagSplit {
  std::string item;  // the cleaned item: end blanks off, a first or last "=" dropped
  std::string tag;   // tag half (the cleaned item when it did not split)
  std::string text;  // text half (the cleaned item when it did not split)
  bool split = false;
};

// Splits `item` at its first "=". An "=" that is the first or the last character of the trimmed item
// is dropped and the item stays whole.
[[nodiscard]] TagSplit SplitTagItem(std::string_view item);

[[nodiscard]] std::string TrimItemBlanks(std::string_view s);
// Upper-cases the ASCII letters; every other character stays as it is.
[[nodiscard]] std::string UpperCaseTag(std::string_view s);
// Number of characters (code points) of a UTF-8 text.
[[nodiscard]] size_t ItemCharCount(std::string_view utf8);
// The first `n` characters of a UTF-8 text.
[[nodiscard]] std::string_view ItemFirstChars(std::string_view utf8, size_t n);

}  // namespace corvane
