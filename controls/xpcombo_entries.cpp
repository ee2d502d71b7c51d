// XPCombo: the entries of the list, the selection, the text area and the tag codes.
#include <stdexcept>

#include "controls/tag_items.h"
#include "controls/xpcombo_model.h"

namespace corvane {

namespace {

// Last usable index in tagCodes_. Entries beyond it can exist in the list but have no tag slot, so
// tag accesses are checked against it.
constexpr int kLastSlot = kTagSlots - 1;

}  // namespace

// An equal text returns early, so neither the view nor the Change event is bothered by it.
void XPComboModel::TakeText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  view_->AreaText(text_);
  RaiseChange();
}

// Valid positions run from -1, for no selection, to the last entry. Selecting -1 leaves the text
// area as it is; callers that want it empty clear it themselves.
void XPComboModel::SelectEntry(int position) {
  if (position < -1 || position >= ListCount()) {
    throw std::invalid_argument("XPCombo: no entry at this position");
  }
  selected_ = position;
  view_->ListSelect(position);
  if (position >= 0) TakeText(entries_[static_cast<size_t>(position)]);
}

// Inserts without selecting or raising Change. A position at or past the end appends, and an empty
// item adds nothing. currentIndex_ receives the place taken, which AddItem then selects.
void XPComboModel::AddListEntry(std::string_view item, int position) {
  const bool append = position >= ListCount();
  std::string entry;
  if (!tagCode_) {
    if (item.empty()) return;
    entry = item;
  } else {
    TagSplit s = SplitTagItem(item);
    currentTag_ = s.tag;
    currentText_ = s.text;
    if (s.item.empty()) return;
    entry = s.text;
    if (append) {
      position = ListCount();
      if (position <= kLastSlot) {
        tagCodes_[static_cast<size_t>(position)] = s.tag;
        lastTagIndex_ = position;
      }
    } else if (position <= kLastSlot) {
      const int q = position < lastTagIndex_ ? position : lastTagIndex_;
      // Moves from the top down so that no tag is overwritten before it is copied. With A, B, C
      // and lastTagIndex_ 2, inserting X at 1 copies C to 3 and B to 2, then stores X at 1.
      for (int h = lastTagIndex_; h >= q; --h) {
        if (h + 1 <= kLastSlot) tagCodes_[static_cast<size_t>(h + 1)] = tagCodes_[static_cast<size_t>(h)];
      }
      tagCodes_[static_cast<size_t>(q)] = s.tag;
      lastTagIndex_ = lastTagIndex_ + 1 > kLastSlot ? kLastSlot : lastTagIndex_ + 1;
    }
  }
  if (append) position = ListCount();
  entries_.insert(entries_.begin() + position, entry);
  // Keeps the selection on the same entry: with 2 selected, an insert at 1 moves it to 3.
  if (!append && selected_ >= position) ++selected_;
  view_->ListInsert(position, entry);
  currentIndex_ = position;
}

void XPComboModel::AddItem(std::string_view Item, std::optional<int> Index) {
  int position = ListCount();
  if (Index) {
    position = *Index < 0 ? 0 : *Index;
    if (position > ListCount() - 1) position = ListCount();
  }
  AddListEntry(Item, position);
  SelectEntry(currentIndex_);
  RaiseChange();
}

void XPComboModel::UpdateItem(std::string_view Item, int Index) {
  if (Index < 0 || Index > ListCount() - 1) return;
  std::string entry;
  // Only an index within the tag range in use is split; elsewhere the item is stored whole, even
  // with tag codes on.
  if (tagCode_ && Index <= lastTagIndex_ && Index <= kLastSlot) {
    TagSplit s = SplitTagItem(Item);
    currentTag_ = s.tag;
    currentText_ = s.text;
    entry = s.text;
    tagCodes_[static_cast<size_t>(Index)] = s.tag;
    currentIndex_ = Index;
  } else {
    entry = Item;
  }
  // The replaced entry keeps its place and, when it was the selected one, stays selected.
  entries_[static_cast<size_t>(Index)] = entry;
  view_->ListDelete(Index);
  view_->ListInsert(Index, entry);
  // The view replaced the row by deleting and inserting, which can lose its selection, so the
  // model's unchanged one is set again.
  view_->ListSelect(selected_);
  TakeText(selected_ >= 0 ? std::string_view(entries_[static_cast<size_t>(selected_)]) : std::string_view());
  RaiseChange();
}

void XPComboModel::ShiftTagsDown(int index) {
  int i = index;
  for (; i <= lastTagIndex_; ++i) {
    tagCodes_[static_cast<size_t>(i)] = i + 1 <= kLastSlot ? tagCodes_[static_cast<size_t>(i + 1)] : std::string();
  }
  currentIndex_ = i;
}

void XPComboModel::RemoveItem(std::optional<int> Index) {
  int position;
  if (!Index) {
    if (entries_.empty()) return;
    position = ListCount() - 1;
  } else {
    // A negative index means the first entry, but one past the end throws, as does an explicit
    // index on an empty list.
    position = *Index < 0 ? 0 : *Index;
  }
  if (position > ListCount() - 1) throw std::invalid_argument("XPCombo: no entry to remove at this position");
  if (tagCode_ && lastTagIndex_ > 0) ShiftTagsDown(position);
  entries_.erase(entries_.begin() + position);
  // Removing the selected entry leaves none selected; removing an earlier one shifts the
  // selection, so 2 becomes 1 after entry 0 goes.
  if (selected_ == position) {
    selected_ = -1;
  } else if (selected_ > position) {
    --selected_;
  }
  view_->ListDelete(position);
  view_->ListSelect(selected_);
  RaiseChange();
}

// Without an index it reads the last entry; past the end the text half is empty. With tag codes
// on, an item added as "North" comes back as "North=North", since an unsplit item is its own tag.
std::string XPComboModel::GetItem(std::optional<int> Index) const {
  int position;
  if (!Index) {
    if (entries_.empty()) return {};
    position = ListCount() - 1;
  } else {
    position = *Index < 0 ? 0 : *Index;
  }
  const std::string text = position < ListCount() ? entries_[static_cast<size_t>(position)] : std::string();
  if (tagCode_ && position <= kLastSlot) return tagCodes_[static_cast<size_t>(position)] + "=" + text;
  return text;
}

// The tags go with the entries they belong to.
void XPComboModel::Clear() {
  entries_.clear();
  selected_ = -1;
  view_->ListReset();
  tagCodes_.fill(std::string());
  lastTagIndex_ = 0;
}

void XPComboModel::ListIndex(int position) {
  SelectEntry(position);
  if (position >= 0) {
    if (!tagCode_) {
      currentTag_.clear();
    } else if (position <= kLastSlot) {
      currentTag_ = tagCodes_[static_cast<size_t>(position)];
    }
  }
  Changed("ListIndex");
}

void XPComboModel::Text(std::string_view text) {
  TakeText(text);
  Changed("Text");
}

void XPComboModel::Locked(bool value) {
  locked_ = value;
  view_->AreaLocked(value);
  Changed("Locked");
}

void XPComboModel::MaxLength(int value) {
  maxLength_ = value;
  view_->AreaMaxLength(value);
  Changed("MaxLength");
}

// Read from the view at each call, because the user can move the selection at any time and the
// model keeps no copy.
int XPComboModel::SelStart() const { return view_->Selection().start; }
int XPComboModel::SelLength() const { return view_->Selection().length; }
std::string XPComboModel::SelText() const { return view_->Selection().text; }

void XPComboModel::FieldName(std::string_view name) {
  fieldName_ = name;
  Changed("FieldName");
}

void XPComboModel::TagCode(bool value) {
  tagCode_ = value;
  Changed("TagCode");
}

std::string XPComboModel::GetTagCode() {
  currentTag_.clear();
  if (selected_ >= 0 && tagCode_ && selected_ <= kLastSlot) currentTag_ = tagCodes_[static_cast<size_t>(selected_)];
  return currentTag_;
}

// Searches upward from StartingFromIndex without wrapping, ignoring ASCII case and end blanks. On
// a match it advances the index so that repeated calls step through equal tags: with A, B, A,
// searching "a" from 0 finds 0, then 2, and leaves 0 to begin again. A miss leaves the index alone
// but clears the selection and the text.
bool XPComboModel::SetTagCode(std::string_view TgCode, int& StartingFromIndex) {
  if (StartingFromIndex < 0) throw std::out_of_range("XPCombo: the search cannot start before the first entry");
  // An empty list gives -1, so the loop below does not run; a list longer than the tag slots is
  // searched only as far as they reach.
  const int last = ListCount() > kTagSlots ? kLastSlot : ListCount() - 1;
  const std::string key = UpperCaseTag(TrimItemBlanks(TgCode));
  currentTag_ = key;
  int found = -1;
  if (!key.empty()) {
    const int start = StartingFromIndex > last ? 0 : StartingFromIndex;
    for (int i = start; i <= last; ++i) {
      if (UpperCaseTag(tagCodes_[static_cast<size_t>(i)]) == key) {
        found = i;
        break;
      }
    }
  }
  if (found >= 0) {
    SelectEntry(found);
    StartingFromIndex = found + 1 > last ? 0 : found + 1;
  } else {
    SelectEntry(-1);
    TakeText("");
  }
  RaiseChange();
  return found >= 0;
}

}  // namespace corvane
