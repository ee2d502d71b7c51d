#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "controls/xpcombo_model.h"
#include "fake_view.h"

namespace corvane {
namespace {

class Entries : public ::testing::Test {
 protected:
  Entries() : combo(&view) {
    combo.Events().Change = [this] { ++changes; };
  }

  // The real combo box must hold what the logic holds.
  void ExpectMirrored() const {
    ASSERT_EQ(view.list.size(), static_cast<size_t>(combo.ListCount()));
    for (int i = 0; i < combo.ListCount(); ++i) EXPECT_EQ(view.list[static_cast<size_t>(i)], combo.List(i)) << i;
    EXPECT_EQ(view.selected, combo.ListIndex());
    EXPECT_EQ(view.text, combo.Text());
  }

  void FillTagged(int n) {
    combo.TagCode(true);
    for (int i = 0; i < n; ++i) combo.AddItem("t" + std::to_string(i) + "=v" + std::to_string(i));
  }

  testing::MirrorView view;
  XPComboModel combo;
  int changes = 0;
};

TEST_F(Entries, AppendsSelectThenewEntryAndRaiseChangeTwice) {
  combo.AddItem("联通1号线路");
  EXPECT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(combo.Text(), "联通1号线路");
  EXPECT_EQ(changes, 2);  // the text area's change, then the add's own
  combo.AddItem("由系统自动选择线路");
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo.Text(), "由系统自动选择线路");
  EXPECT_EQ(combo.CurrentIndex(), 1);
  ExpectMirrored();
}

TEST_F(Entries, IndexChoosesInsertOrAppend) {
  const struct {
    int count;
    int index;
    int placed;
  } cases[] = {{3, -3, 0}, {0, -3, 0}, {3, 0, 0}, {3, 2, 2}, {3, 3, 3}, {3, 50, 3}, {0, 7, 0}};
  for (const auto& c : cases) {
    combo.Clear();
    for (int i = 0; i < c.count; ++i) combo.AddItem("e" + std::to_string(i));
    combo.AddItem("new", c.index);
    EXPECT_EQ(combo.List(c.placed), "new") << c.count << " " << c.index;
    EXPECT_EQ(combo.ListIndex(), c.placed);
    EXPECT_EQ(combo.ListCount(), c.count + 1);
    ExpectMirrored();
  }
}

TEST_F(Entries, InsertBeforeTheSelectionKeepsTheMirrorInStep) {
  combo.AddItem("a");
  combo.AddItem("b");
  combo.ListIndex(1);
  combo.RemoveItem(0);
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(combo.Text(), "b");  // a removal leaves the text area alone
  combo.RemoveItem(0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "b");
  ExpectMirrored();
}

TEST_F(Entries, EmptyItemsDependOnTagMode) {
  combo.AddItem("x");
  combo.AddItem("   ");
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(1), "   ");
  combo.TagCode(true);
  for (const char* item : {"   ", "=", ""}) {
    combo.AddItem(item);
    EXPECT_EQ(combo.ListCount(), 2) << '"' << item << '"';
  }
  // Nothing added: the selection step selects the entry at CurrentIndex again.
  EXPECT_EQ(combo.ListIndex(), 1);
}

TEST_F(Entries, TagModeSplitsItems) {
  combo.TagCode(true);
  const struct {
    const char* item;
    const char* entry;
    const char* tag;
  } cases[] = {{"  k = v  ", "v", "k"}, {"abc", "abc", "abc"}, {"ab=", "ab", "ab"}, {"a=b=c", "b=c", "a"}};
  int position = 0;
  for (const auto& c : cases) {
    combo.AddItem(c.item);
    EXPECT_EQ(combo.List(position), c.entry);
    EXPECT_EQ(combo.TagSlot(position), c.tag);
    EXPECT_EQ(combo.CurrentTag(), c.tag);
    EXPECT_EQ(combo.CurrentText(), c.entry);
    EXPECT_EQ(combo.LastTagIndex(), position);
    EXPECT_EQ(combo.GetItem(position), std::string(c.tag) + "=" + c.entry);
    ++position;
  }
}

TEST_F(Entries, AddingNothingOutsideTheListIsRefused) {
  // CurrentIndex starts at 0 and points at no entry of the empty list.
  EXPECT_THROW(combo.AddItem(""), std::invalid_argument);
  combo.AddItem("a");
  combo.AddItem("b");
  combo.Clear();
  EXPECT_THROW(combo.AddItem(""), std::invalid_argument);
  EXPECT_EQ(combo.ListCount(), 0);
  ExpectMirrored();
}

TEST_F(Entries, HundredFirstAppendCarriesNoTag) {
  FillTagged(100);
  EXPECT_EQ(combo.LastTagIndex(), 99);
  combo.AddItem("extra=beyond");
  EXPECT_EQ(combo.ListCount(), 101);
  EXPECT_EQ(combo.List(100), "beyond");
  EXPECT_EQ(combo.GetItem(100), "beyond");
  EXPECT_EQ(combo.GetItem(99), "t99=v99");
  EXPECT_EQ(combo.LastTagIndex(), 99);
  combo.ListIndex(100);
  EXPECT_EQ(combo.GetTagCode(), "");
  int start = 0;
  EXPECT_FALSE(combo.SetTagCode("extra", start));
  combo.AddItem("late=inserted", 100);  // an insert from position 100 on moves no slot
  EXPECT_EQ(combo.TagSlot(99), "t99");
  ExpectMirrored();
}

TEST_F(Entries, InsertAtZeroShiftsTagsUpAndDropsTheHundredth) {
  FillTagged(100);
  combo.AddItem("new=first", 0);
  EXPECT_EQ(combo.ListCount(), 101);
  EXPECT_EQ(combo.GetItem(0), "new=first");
  for (int i = 1; i <= 99; ++i) EXPECT_EQ(combo.GetItem(i), "t" + std::to_string(i - 1) + "=v" + std::to_string(i - 1));
  EXPECT_EQ(combo.GetItem(100), "v99");  // pushed to position 100, its tag is gone
  EXPECT_EQ(combo.LastTagIndex(), 99);
  EXPECT_EQ(combo.CurrentIndex(), 0);
  ExpectMirrored();
}

TEST_F(Entries, InsertInTheMiddleShiftsOnlyTheTagsAbove) {
  FillTagged(3);
  combo.AddItem("m=mid", 1);
  EXPECT_EQ(combo.GetItem(0), "t0=v0");
  EXPECT_EQ(combo.GetItem(1), "m=mid");
  EXPECT_EQ(combo.GetItem(2), "t1=v1");
  EXPECT_EQ(combo.GetItem(3), "t2=v2");
  EXPECT_EQ(combo.LastTagIndex(), 3);
}

TEST_F(Entries, RemoveAtZeroShiftsTagsDown) {
  FillTagged(100);
  combo.RemoveItem(0);
  EXPECT_EQ(combo.ListCount(), 99);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(combo.GetItem(i), "t" + std::to_string(i + 1) + "=v" + std::to_string(i + 1));
  EXPECT_EQ(combo.TagSlot(99), "");
  EXPECT_EQ(combo.LastTagIndex(), 99);  // never lowered by a removal
  EXPECT_EQ(combo.CurrentIndex(), 100);  // the shift's counter
  ExpectMirrored();
}

TEST_F(Entries, RemoveFallsBackToTheLastAndRefusesPastTheEnd) {
  combo.RemoveItem();  // empty: nothing, no event
  EXPECT_EQ(changes, 0);
  combo.AddItem("a");
  combo.AddItem("b");
  combo.AddItem("c");
  changes = 0;
  combo.RemoveItem();
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.GetItem(), "b");
  EXPECT_EQ(changes, 1);
  combo.RemoveItem(-4);
  EXPECT_EQ(combo.GetItem(0), "b");
  EXPECT_THROW(combo.RemoveItem(1), std::invalid_argument);
  EXPECT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(changes, 2);
  ExpectMirrored();
}

TEST_F(Entries, RemoveBeyondTheTaggedSlotsMovesNoTag) {
  FillTagged(120);
  combo.RemoveItem(110);
  EXPECT_EQ(combo.CurrentIndex(), 110);
  EXPECT_EQ(combo.GetItem(99), "t99=v99");
  EXPECT_EQ(combo.List(110), "v111");
}

TEST_F(Entries, GetItemPastTheEnd) {
  EXPECT_EQ(combo.GetItem(), "");
  combo.AddItem("a");
  combo.AddItem("b");
  combo.AddItem("c");
  EXPECT_EQ(combo.GetItem(5), "");
  EXPECT_EQ(combo.GetItem(-1), "a");
  combo.TagCode(true);
  EXPECT_EQ(combo.GetItem(5), "=");
  EXPECT_EQ(combo.GetItem(150), "");
  // Clear empties the slots with the list.
  combo.Clear();
  combo.AddItem("k=v");
  combo.AddItem("q=w");
  combo.Clear();
  EXPECT_EQ(combo.GetItem(1), "=");
  EXPECT_EQ(combo.TagSlot(0), "");
  EXPECT_EQ(combo.LastTagIndex(), 0);
}

TEST_F(Entries, UpdateItemAfterSwitchingTagModeOn) {
  combo.AddItem("a");
  combo.AddItem("b");
  combo.AddItem("c");
  combo.TagCode(true);
  combo.UpdateItem("x=y", 0);  // 0 is at most LastTagIndex
  EXPECT_EQ(combo.List(0), "y");
  EXPECT_EQ(combo.TagSlot(0), "x");
  EXPECT_EQ(combo.CurrentIndex(), 0);
  combo.UpdateItem("x=y", 2);  // LastTagIndex is still 0
  EXPECT_EQ(combo.List(2), "x=y");
  EXPECT_EQ(combo.TagSlot(2), "");
  // An insert puts its tag at the smaller of its position and LastTagIndex.
  combo.AddItem("i=ins", 2);
  EXPECT_EQ(combo.TagSlot(0), "i");
  EXPECT_EQ(combo.TagSlot(1), "x");
  ExpectMirrored();
}

TEST_F(Entries, UpdateItemOfBlanksAtATaggedPosition) {
  FillTagged(2);
  combo.UpdateItem("   ", 1);
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(1), "");
  EXPECT_EQ(combo.TagSlot(1), "");
}

TEST_F(Entries, UpdateItemKeepsTheSelectionAndShowsTheNewText) {
  combo.AddItem("a");
  combo.AddItem("b");
  changes = 0;
  combo.UpdateItem("B", 1);
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(combo.Text(), "B");
  EXPECT_EQ(changes, 2);
  changes = 0;
  combo.UpdateItem("B", 1);  // the text area's text stays: only the update's own Change
  EXPECT_EQ(changes, 1);
  changes = 0;
  combo.UpdateItem("z", 2);  // outside: nothing, no event
  combo.UpdateItem("z", -1);
  EXPECT_EQ(changes, 0);
  combo.ListIndex(-1);
  combo.UpdateItem("A", 0);
  EXPECT_EQ(combo.Text(), "");  // nothing selected: the text area is emptied
  ExpectMirrored();
}

TEST_F(Entries, ListIndexSelectsAndRefusesOutsideTheList) {
  combo.TagCode(true);
  combo.AddItem("k1=one");
  combo.AddItem("k2=two");
  combo.Text("typed");
  combo.ListIndex(0);
  EXPECT_EQ(combo.Text(), "one");
  EXPECT_EQ(combo.CurrentTag(), "k1");
  combo.ListIndex(-1);
  EXPECT_EQ(combo.Text(), "one");  // -1 leaves the text area alone
  for (const int bad : {-2, 2, 100}) {
    EXPECT_THROW(combo.ListIndex(bad), std::invalid_argument) << bad;
  }
  EXPECT_EQ(combo.ListIndex(), -1);
  combo.TagCode(false);
  combo.ListIndex(1);
  EXPECT_EQ(combo.CurrentTag(), "");
  ExpectMirrored();
}

TEST_F(Entries, GetTagCodeGivesTheSelectedEntrysTag) {
  FillTagged(3);
  combo.ListIndex(1);
  EXPECT_EQ(combo.GetTagCode(), "t1");
  combo.ListIndex(-1);
  EXPECT_EQ(combo.GetTagCode(), "");
  combo.ListIndex(2);
  combo.TagCode(false);
  EXPECT_EQ(combo.GetTagCode(), "");
}

TEST_F(Entries, SetTagCodeCyclesThroughEqualTags) {
  combo.TagCode(true);
  combo.AddItem("A=first");
  combo.AddItem("B=second");
  combo.AddItem("A=third");
  int start = 0;
  const struct {
    int selected;
    int next;
    const char* text;
  } steps[] = {{0, 1, "first"}, {2, 0, "third"}, {0, 1, "first"}};
  for (const auto& s : steps) {
    changes = 0;
    EXPECT_TRUE(combo.SetTagCode(" a ", start));
    EXPECT_EQ(combo.ListIndex(), s.selected);
    EXPECT_EQ(start, s.next);
    EXPECT_EQ(combo.Text(), s.text);
    EXPECT_EQ(combo.CurrentTag(), "A");
    EXPECT_GE(changes, 1);
  }
  ExpectMirrored();
}

TEST_F(Entries, SetTagCodeDoesNotWrapBeforeItsStart) {
  combo.TagCode(true);
  combo.AddItem("A=first");
  combo.AddItem("B=second");
  combo.AddItem("C=third");
  int start = 1;
  changes = 0;
  EXPECT_FALSE(combo.SetTagCode("a", start));
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_EQ(start, 1);
  EXPECT_EQ(changes, 2);
  start = 7;  // beyond the last searchable slot: from 0
  EXPECT_TRUE(combo.SetTagCode("b", start));
  EXPECT_EQ(combo.ListIndex(), 1);
  EXPECT_EQ(start, 2);
  EXPECT_FALSE(combo.SetTagCode("  ", start));
  EXPECT_EQ(start, 2);
  ExpectMirrored();
}

TEST_F(Entries, SetTagCodeLooksAtSlotsWhateverTheModeAndRefusesANegativeStart) {
  combo.TagCode(true);
  combo.AddItem("k=v");
  combo.TagCode(false);
  int start = 0;
  EXPECT_TRUE(combo.SetTagCode("K", start));
  EXPECT_EQ(start, 0);  // one entry: the next start wraps to 0
  start = -1;
  EXPECT_THROW((void)combo.SetTagCode("k", start), std::out_of_range);
  EXPECT_EQ(start, -1);
  EXPECT_EQ(combo.ListIndex(), 0);
}

TEST_F(Entries, ClearKeepsTextAndRaisesNothing) {
  combo.AddItem("a");
  changes = 0;
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "a");
  EXPECT_EQ(changes, 0);
  ExpectMirrored();
}

TEST_F(Entries, ChoiceInTheListSetsTextAndRaisesChangeEvenWhenLocked) {
  combo.Locked(true);
  combo.AddItem("a");
  combo.AddItem("b");
  changes = 0;
  int clicks = 0;
  combo.Events().Click = [&] { ++clicks; };
  combo.OnListChoice(0);
  EXPECT_EQ(combo.Text(), "a");
  EXPECT_EQ(combo.ListIndex(), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(view.locked);
}

TEST_F(Entries, UpAndDownStepTheChoiceOfAnEnabledList) {
  constexpr int16_t kUp = 0x26, kDown = 0x28, kEnd = 0x23, kAlt = 4;
  const struct {
    int count;
    int selected;  // -1: none
    int16_t key;
    int16_t shift;
    bool enabled;
    bool containerTakesIt;  // the KeyDown handler sets KeyCode to 0
    int chosen;
    int16_t keyAfter;  // what goes on to the text area
  } cases[] = {
      {3, 1, kDown, 0, true, false, 2, 0},    {3, 1, kUp, 0, true, false, 0, 0},
      {3, 2, kDown, 0, true, false, 2, 0},    {3, 0, kUp, 0, true, false, 0, 0},
      {3, -1, kDown, 0, true, false, 0, 0},   {3, -1, kUp, 0, true, false, 0, 0},
      {3, 1, kDown, 1, true, false, 2, 0},    {3, 1, kDown, kAlt, true, false, 1, kDown},
      {3, 1, kDown, 0, false, false, 1, kDown}, {3, 1, kUp, 0, false, false, 1, kUp},
      {3, 1, kDown, 0, true, true, 1, 0},     {3, 1, kEnd, 0, true, false, 1, kEnd},
      {0, -1, kDown, 0, true, false, -1, kDown},
  };
  for (const auto& c : cases) {
    combo.Clear();
    combo.Events().KeyDown = nullptr;
    for (int i = 0; i < c.count; ++i) combo.AddItem("e" + std::to_string(i));
    if (c.selected >= 0) {
      combo.ListIndex(c.selected);
    } else if (c.count > 0) {
      combo.AddItem("gone");
      combo.RemoveItem();  // the selected entry goes: none is selected
    }
    combo.Enabled(c.enabled);
    if (c.containerTakesIt) combo.Events().KeyDown = [](int16_t& k, int16_t&) { k = 0; };
    const std::string before = combo.Text();
    changes = 0;
    int16_t key = c.key, shift = c.shift;
    combo.OnKeyDown(key, shift);
    const std::string what = std::to_string(c.selected) + " key " + std::to_string(c.key) + " shift " +
                             std::to_string(c.shift) + (c.enabled ? " enabled" : " disabled");
    EXPECT_EQ(combo.ListIndex(), c.chosen) << what;
    EXPECT_EQ(key, c.keyAfter) << what;
    if (c.chosen != c.selected && c.chosen >= 0) {
      EXPECT_EQ(combo.Text(), combo.List(c.chosen)) << what;
      EXPECT_EQ(changes, 1) << what;
    } else {
      EXPECT_EQ(combo.Text(), before) << what;
      EXPECT_EQ(changes, 0) << what;
    }
    ExpectMirrored();
  }
}

TEST_F(Entries, SettersTellTheContainer) {
  std::vector<std::string> told;
  combo.Events().PropertyChanged = [&](std::string_view p) { told.emplace_back(p); };
  combo.AddItem("a");
  told.clear();
  combo.Text("x");
  combo.Locked(true);
  combo.MaxLength(5);
  combo.FieldName("f");
  combo.TagCode(true);
  combo.ListIndex(0);
  combo.Enabled(true);
  combo.BackColor(0x123456);
  combo.ForeColor(1);
  combo.ToolTipText("t");
  combo.FileName("p");
  const std::vector<std::string> expected = {"Text",    "Locked",    "MaxLength", "FieldName",   "TagCode", "ListIndex",
                                             "Enabled", "BackColor", "ForeColor", "ToolTipText", "FileName"};
  EXPECT_EQ(told, expected);
}

TEST_F(Entries, SelectionComesFromTheTextArea) {
  view.selection = {2, 3, "abc"};
  EXPECT_EQ(combo.SelStart(), 2);
  EXPECT_EQ(combo.SelLength(), 3);
  EXPECT_EQ(combo.SelText(), "abc");
  view.selection = {};
  EXPECT_EQ(combo.SelText(), "");
}

}  // namespace
}  // namespace corvane
