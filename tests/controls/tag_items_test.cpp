#include "controls/tag_items.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct SplitCase {
  const char* item;
  const char* cleaned;
  const char* tag;
  const char* text;
  bool split;
};

class SplitTagItemTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTagItemTest, SplitsAtTheFirstEqualsSign) {
  const SplitCase& c = GetParam();
  const TagSplit s = SplitTagItem(c.item);
  EXPECT_EQ(s.item, c.cleaned);
  EXPECT_EQ(s.tag, c.tag);
  EXPECT_EQ(s.text, c.text);
  EXPECT_EQ(s.split, c.split);
}

INSTANTIATE_TEST_SUITE_P(
    Items, SplitTagItemTest,
    ::testing::Values(SplitCase{"  k = v  ", "k = v", "k", "v", true},  //
                      SplitCase{"abc", "abc", "abc", "abc", false},      //
                      SplitCase{"ab=", "ab", "ab", "ab", false},         //
                      SplitCase{"=", "", "", "", false},                 //
                      SplitCase{"   ", "", "", "", false},               //
                      SplitCase{"", "", "", "", false},                  //
                      SplitCase{"a=b=c", "a=b=c", "a", "b=c", true},     //
                      SplitCase{"=a=b", "a=b", "a=b", "a=b", false},     //
                      SplitCase{"=abc", "abc", "abc", "abc", false},     //
                      SplitCase{"a=", "a", "a", "a", false},             //
                      SplitCase{"==", "=", "=", "=", false},             //
                      SplitCase{"a = ", "a ", "a ", "a ", false},        // trimmed first, so "=" is last
                      SplitCase{"k\t=v", "k\t=v", "k\t", "v", true},     // only spaces are blanks
                      SplitCase{"联通=北京 1", "联通=北京 1", "联通", "北京 1", true}));

TEST(TextHelpers, CountAndCutByCharactersNotBytes) {
  EXPECT_EQ(ItemCharCount("电信ab"), 4u);
  EXPECT_EQ(ItemFirstChars("电信ab", 1), "电");
  EXPECT_EQ(ItemFirstChars("ab", 5), "ab");
  EXPECT_EQ(UpperCaseTag("aBz-é"), "ABZ-é");
}

}  // namespace
}  // namespace corvane
