#include "controls/list_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "controls/xpcombo_model.h"

namespace corvane {
namespace {

std::vector<std::string> AllLines(std::string text) {
  ListFileReader r(std::move(text));
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(r.FileBuffer(), "");
  return lines;
}

TEST(ListFileReader, LineRules) {
  const std::string eighty(80, 'x');
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb", {"a", "b"}},  // text after the last CR is a line too
      // CR LF, CR and LF each end one line.
      {"a\n\nb\nc", {"a", "", "b", "c"}},
      {"a\rb\nc\r\nd\r\n", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\r", {"", ""}},
      {"\r\n\r\n", {"", ""}},
      {";comment\r  ;x\r", {";", "  ;x"}},
      {eighty + "yz\r", {eighty}},
      {"电信线路" + std::string(78, 'a'), {"电信线路" + std::string(76, 'a')}},  // 80 characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.text), c.lines) << c.text;
}

TEST(ListFilePath, DefaultIsTheClassNameInTheProgramFolder) {
  EXPECT_EQ(ListFilePathFor("", "C:\\Corvane"), "C:\\Corvane\\XPCombo.Txt");
  EXPECT_EQ(ListFilePathFor("   ", "C:\\Corvane"), "C:\\Corvane\\XPCombo.Txt");
  EXPECT_EQ(ListFilePathFor("", "C:\\"), "C:\\XPCombo.Txt");
  EXPECT_EQ(ListFilePathFor("D:\\lists\\a.txt", "C:\\Corvane"), "D:\\lists\\a.txt");
}

class ListFile : public ::testing::Test {
 protected:
  ListFile() {
    dir = std::filesystem::temp_directory_path() /
          ("xpcombo_list_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    path = (dir / "list.txt").string();
    combo.FileName(path);
    combo.Events().Change = [this] { ++changes; };
  }
  ~ListFile() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }
  std::string Read() const {
    std::string bytes;
    EXPECT_TRUE(ReadListFileBytes(path, SIZE_MAX, bytes));
    return bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> e;
    for (int i = 0; i < combo.ListCount(); ++i) e.push_back(combo.GetItem(i));
    return e;
  }

  std::filesystem::path dir;
  std::string path;
  XPComboModel combo;
  int changes = 0;
};

TEST_F(ListFile, LoadRules) {
  const struct {
    const char* name;
    std::string file;
    bool tagMode;
    std::vector<std::string> entries;  // as GetItem gives them
  } cases[] = {
      {"plain", "one\r\ntwo\r\n", false, {"one", "two"}},
      {"equals first", "=abc\r\nx=y\r\n", false, {"abc", "x=y"}},
      {"tagged", "a=b\r\nc=d\r\nplain\r\n", true, {"a=b", "c=d", "plain=plain"}},
      {"one-char first line skipped", "x\r\n;c\r\nfirst\r\ny\r\n;\r\n", false, {"first", "y"}},
      {"comments skipped before", ";comment\r\n\r\n  \r\nab\r\n", false, {"ab"}},
      {"blanks then semicolon kept", "ab\r\n   ;\r\n   \r\n", false, {"ab", "   ;"}},
      {"LF alone ends a line", std::string("line1\nline2\n") + std::string(82, 'z'), false,
       {"line1", "line2", std::string(80, 'z')}},
      {"CR alone ends a line", "a=b\rc=d\r;x\rplain", true, {"a=b", "c=d", "plain=plain"}},
      {"blank first line", "   \r\nnext\r\n", false, {"next"}},
      {"only blanks first", "  \r\n", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    combo.Clear();
    combo.TagCode(!c.tagMode);
    Write(c.file);
    changes = 0;
    const std::string textBefore = combo.Text();
    EXPECT_TRUE(combo.LoadedFromFile());
    EXPECT_EQ(combo.TagCode(), c.tagMode);
    EXPECT_EQ(Entries(), c.entries);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), textBefore);
    EXPECT_EQ(changes, 0);
  }
}

TEST_F(ListFile, FilesWithoutAnEntryChangeNothing) {
  combo.AddItem("keep");
  combo.TagCode(true);
  for (const std::string& file : {std::string(), std::string(";a\r\n\r\nx\r\n;bb\r\ny")}) {
    Write(file);
    EXPECT_FALSE(combo.LoadedFromFile()) << file;
    EXPECT_EQ(combo.ListCount(), 1);
    EXPECT_EQ(combo.List(0), "keep");
    EXPECT_TRUE(combo.TagCode());
  }
  combo.FileName((dir / "missing.txt").string());
  EXPECT_FALSE(combo.LoadedFromFile());
  EXPECT_EQ(combo.ListCount(), 1);
}

TEST_F(ListFile, SavesTagsForTheFirstHundredEntries) {
  combo.TagCode(true);
  for (int i = 0; i < 150; ++i) combo.AddItem("k" + std::to_string(i) + "=v" + std::to_string(i));
  combo.SaveToFile();
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "k" + std::to_string(i) + "=v" + std::to_string(i) + "\r\n";
  for (int i = 100; i < 150; ++i) expected += "v" + std::to_string(i) + "\r\n";
  EXPECT_EQ(Read(), expected);
  // And back again.
  XPComboModel other;
  other.FileName(path);
  ASSERT_TRUE(other.LoadedFromFile());
  EXPECT_TRUE(other.TagCode());
  ASSERT_EQ(other.ListCount(), 150);
  EXPECT_EQ(other.GetItem(99), "k99=v99");
  EXPECT_EQ(other.GetItem(100), "v100");
}

TEST_F(ListFile, EmptyListSavesAnEmptyFile) {
  Write("old contents\r\n");
  combo.SaveToFile();
  EXPECT_EQ(Read(), "");
}

TEST_F(ListFile, EmptyFirstTagComesBackWithTagModeOff) {
  combo.AddItem("first");  // added before tag mode: slot 0 stays empty
  combo.TagCode(true);
  combo.AddItem("k=v");
  combo.AddItem("m=w");
  combo.SaveToFile();
  EXPECT_EQ(Read(), "=first\r\nk=v\r\nm=w\r\n");
  XPComboModel reread;
  reread.FileName(path);
  reread.TagCode(true);
  ASSERT_TRUE(reread.LoadedFromFile());
  EXPECT_FALSE(reread.TagCode());
  ASSERT_EQ(reread.ListCount(), 3);
  EXPECT_EQ(reread.List(0), "first");
  EXPECT_EQ(reread.List(1), "k=v");
  EXPECT_EQ(reread.List(2), "m=w");
}

TEST_F(ListFile, ChineseTextInTheAnsiCodePage) {
  const std::string lines = "联通1号线路\r\n电信=电信1号线路\r\n";
  Write(ToAnsi(lines));
  ASSERT_NE(ToAnsi(lines), lines);  // really code page 936 bytes
  ASSERT_TRUE(combo.LoadedFromFile());
  ASSERT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(0), "联通1号线路");
  EXPECT_EQ(combo.List(1), "电信=电信1号线路");
  combo.SaveToFile();
  EXPECT_EQ(Read(), ToAnsi(lines));
}

TEST_F(ListFile, InstancesWithoutAFileNameShareOneFile) {
  XPComboModel first, second;
  first.ProgramFolder(dir.string());
  second.ProgramFolder(dir.string());
  EXPECT_EQ(first.ListFilePath(), dir.string() + "\\XPCombo.Txt");
  EXPECT_EQ(first.ListFilePath(), second.ListFilePath());
  first.AddItem("shared");
  first.SaveToFile();
  ASSERT_TRUE(second.LoadedFromFile());
  EXPECT_EQ(second.List(0), "shared");
}

TEST_F(ListFile, LoadResetsTheSlotsAndTheSelection) {
  combo.TagCode(true);
  for (const char* item : {"bj=北京", "sh=上海", "gz=广州", "sz=深圳", "cd=成都"}) combo.AddItem(item);
  ASSERT_EQ(combo.ListIndex(), 4);
  Write(ToAnsi("甲线路\r\n乙线路\r\n"));
  ASSERT_TRUE(combo.LoadedFromFile());
  EXPECT_FALSE(combo.TagCode());
  EXPECT_EQ(combo.ListIndex(), -1);  // nothing selected past the new end
  EXPECT_EQ(combo.LastTagIndex(), 0);
  EXPECT_EQ(combo.TagSlot(1), "");
  int start = 0;
  EXPECT_FALSE(combo.SetTagCode("sh", start));  // the old tags went with the old list
  combo.TagCode(true);
  combo.SaveToFile();
  EXPECT_EQ(Read(), ToAnsi("=甲线路\r\n=乙线路\r\n"));
}

TEST_F(ListFile, FilesPastWhatTheControlHoldsGiveFalse) {
  combo.AddItem("keep");
  // Long lines: the byte bound alone decides (each line counts as its first 80 characters).
  const std::string line = std::string(998, 'x') + "\r\n";
  auto fileOf = [&](size_t bytes) {
    std::string text;
    while (text.size() + line.size() <= bytes) text += line;
    text.append(bytes - text.size(), 'y');
    return text;
  };
  Write(fileOf(kListFileMaxBytes));
  ASSERT_TRUE(combo.LoadedFromFile());
  EXPECT_EQ(combo.List(0), std::string(80, 'x'));
  combo.Clear();
  combo.AddItem("keep");
  Write(fileOf(kListFileMaxBytes + 1));
  EXPECT_FALSE(combo.LoadedFromFile());
  ASSERT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(combo.List(0), "keep");

  // Short lines: one entry more than the control holds.
  std::string lines = ";comment\r\n\r\n";
  for (int i = 0; i < kMaxListEntries; ++i) lines += "e" + std::to_string(i % 10) + "\r\n";
  Write(lines);
  ASSERT_TRUE(combo.LoadedFromFile());
  EXPECT_EQ(combo.ListCount(), kMaxListEntries);
  combo.Clear();
  combo.AddItem("keep");
  Write(lines + "one more\r\n");
  EXPECT_FALSE(combo.LoadedFromFile());
  ASSERT_EQ(combo.ListCount(), 1);
  EXPECT_EQ(combo.List(0), "keep");
}

}  // namespace
}  // namespace corvane
