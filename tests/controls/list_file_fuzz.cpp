// Feeds arbitrary bytes to the list-file reader and the item splitter, and checks the rules they keep.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "controls/list_file.h"
#include "controls/tag_items.h"
#include "controls/xpcombo_model.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  corvane::ListFileReader reader(text);
  corvane::XPComboModel combo;
  combo.TagCode(size > 0 && (data[0] & 1));
  std::string line;
  int lines = 0;
  while (reader.ReadLine(line)) {
    Check(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos);
    Check(corvane::ItemCharCount(line) <= corvane::kListLineChars);
    Check(line[0] != ';' || line == ";");
    const corvane::TagSplit s = corvane::SplitTagItem(line);
    Check(s.item.size() <= line.size());
    Check(s.split || (s.tag == s.item && s.text == s.item));
    if (s.split) {
      Check(s.tag == corvane::TrimItemBlanks(s.tag) && s.text == corvane::TrimItemBlanks(s.text));
      Check(s.tag.find('=') == std::string::npos && !s.item.empty() && s.item.front() != '=');
    }
    if (!s.item.empty() || !combo.TagCode()) {
      try {
        combo.AddItem(line, lines % 3 == 0 ? 0 : lines);
      } catch (const std::invalid_argument&) {
        // adding nothing with CurrentIndex outside the list is refused
      }
    }
    Check(combo.LastTagIndex() >= 0 && combo.LastTagIndex() <= 99);
    if (++lines > 400) break;
  }
  Check(lines > 400 || reader.FileBuffer().empty());
  return 0;
}
