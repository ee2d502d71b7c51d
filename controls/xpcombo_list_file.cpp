// XPCombo: loading the entries from the list file and saving them to it.
#include <string>
#include <utility>
#include <vector>

#include "base/ansi.h"
#include "controls/list_file.h"
#include "controls/tag_items.h"
#include "controls/xpcombo_model.h"

namespace corvane {

void XPComboModel::FileName(std::string_view path) {
  fileName_ = path;
  Changed("FileName");
}

std::string XPComboModel::ListFilePath() const { return ListFilePathFor(fileName_, programFolder_); }

bool XPComboModel::LoadedFromFile() {
  std::string text;
  {
    std::string bytes;
    if (!ReadListFileBytes(ListFilePath(), kListFileMaxBytes, bytes) || bytes.empty()) return false;
    text = FromAnsi(bytes);
  }
  ListFileReader reader(std::move(text));
  std::string line;
  bool found = false;
  while (reader.ReadLine(line)) {
    if (ItemCharCount(line) >= 2) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  const TagSplit first = SplitTagItem(line);
  const bool tagged = first.split;

  // The lines that become entries, taken before the list changes: a file with more entries than the
  // control holds leaves it as it was.
  std::vector<std::string> rest;
  size_t entries = tagged || !first.item.empty() ? 1 : 0;
  while (reader.ReadLine(line)) {
    if (line == ";" || IsBlankListLine(line)) continue;
    if (!tagged || !SplitTagItem(line).item.empty()) ++entries;
    if (entries > static_cast<size_t>(kMaxListEntries)) return false;
    rest.push_back(std::move(line));
  }

  Clear();
  currentTag_ = first.tag;
  currentText_ = first.text;
  tagCode_ = tagged;
  AddListEntry(first.item, ListCount());
  for (const std::string& item : rest) AddListEntry(item, ListCount());
  return true;
}

void XPComboModel::SaveToFile() {
  // Nothing is reported: a file that cannot be written keeps what was written before the error.
  (void)WriteListFileBytes(ListFilePath(), ToAnsi(ListFileText(entries_, tagCodes_, tagCode_)));
}

}  // namespace corvane
