// XPCombo: loading the entries from the list file and saving them to it.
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
  std::string bytes;
  if (!ReadListFileBytes(ListFilePath(), bytes) || bytes.empty()) return false;
  ListFileReader reader(FromAnsi(bytes));
  std::string line;
  bool found = false;
  while (reader.ReadLine(line)) {
    if (ItemCharCount(line) >= 2) {
      found = true;
      break;
    }
  }
  if (!found) return false;

  // The tag slots and LastTagIndex stay: in tag mode the appends below set them.
  entries_.clear();
  selected_ = -1;
  view_->ListReset();

  const TagSplit first = SplitTagItem(line);
  currentTag_ = first.tag;
  currentText_ = first.text;
  tagCode_ = first.split;
  AddListEntry(first.item, ListCount());
  while (reader.ReadLine(line)) {
    if (line == ";" || IsBlankListLine(line)) continue;
    AddListEntry(line, ListCount());
  }
  return true;
}

void XPComboModel::SaveToFile() {
  // Nothing is reported: a file that cannot be written keeps what was written before the error.
  (void)WriteListFileBytes(ListFilePath(), ToAnsi(ListFileText(entries_, tagCodes_, tagCode_)));
}

}  // namespace corvane
