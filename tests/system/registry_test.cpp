#include "system/registry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/ansi.h"
#include "tests/system/memory_registry.h"

namespace corvane {
namespace {

using testing::MemoryRegistry;
namespace R = Registry;

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QVLX";

std::string Text(const RegistryResult& r) {
  const std::string* s = std::get_if<std::string>(&r);
  return s ? *s : "<not a text>";
}

TEST(RootKeyFromName, ExactNamesOnly) {
  struct Case {
    const char* name;
    RegKey handle;
  } const cases[] = {
      {"HKEY_CLASSES_ROOT", 0x80000000u},     {"HKEY_CURRENT_USER", 0x80000001u},
      {"HKEY_LOCAL_MACHINE", 0x80000002u},    {"HKEY_USERS", 0x80000003u},
      {"HKEY_PERFORMANCE_DATA", 0x80000004u}, {"HKEY_CURRENT_CONFIG", 0x80000005u},
      {"HKEY_DYN_DATA", 0x80000006u},         {"HKEY_local_machine", 0},
      {"hkey_local_machine", 0},              {"HKEY_LOCAL_MACHINE ", 0},
      {"HKLM", 0},                            {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(R::RootKeyFromName(c.name), c.handle) << c.name;
}

TEST(SplitKeyPath, ChecksAndSplits) {
  struct Case {
    const char* path;
    bool wellFormed;
    RegKey root;
    const char* subKey;
  } const cases[] = {
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\QVLX", true, 0x80000002u, "SOFTWARE\\QVLX"},
      {"HKEY_CURRENT_USER", true, 0x80000001u, ""},
      {"HKEY_CURRENT_USER\\a", true, 0x80000001u, "a"},
      {"HKEY_USERS\\a\\\\b", true, 0x80000003u, "a\\\\b"},
      {"HKEY_local_machine\\SOFTWARE\\QVLX", true, 0, "SOFTWARE\\QVLX"},
      {"HKEY_", true, 0, ""},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\QVLX\\", false, 0, ""},
      {"SOFTWARE\\QVLX", false, 0, ""},
      {"hkey_local_machine\\SOFTWARE", false, 0, ""},
      {"HKEY", false, 0, ""},
      {"\\", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    const R::KeyPath k = R::SplitKeyPath(c.path);
    EXPECT_EQ(k.wellFormed, c.wellFormed) << c.path;
    EXPECT_EQ(k.root, c.root) << c.path;
    EXPECT_EQ(k.subKey, c.subKey) << c.path;
  }
}

using Operation = std::function<RegistryResult(RegistryApi&, const std::string&)>;

std::vector<std::pair<const char*, Operation>> EveryOperation() {
  return {
      {"CreateKey", [](RegistryApi& a, const std::string& p) { return R::CreateKey(a, p); }},
      {"SetDWordValue", [](RegistryApi& a, const std::string& p) { return R::SetDWordValue(a, p, "v", 1); }},
      {"GetDWordValue", [](RegistryApi& a, const std::string& p) { return R::GetDWordValue(a, p, "v"); }},
      {"SetStringValue", [](RegistryApi& a, const std::string& p) { return R::SetStringValue(a, p, "v", "x"); }},
      {"GetStringValue", [](RegistryApi& a, const std::string& p) { return R::GetStringValue(a, p, "v"); }},
      {"DeleteKey", [](RegistryApi& a, const std::string& p) { return R::DeleteKey(a, p); }},
      {"SetBinaryValue", [](RegistryApi& a, const std::string& p) { return R::SetBinaryValue(a, p, "v", "x"); }},
      {"GetBinaryValue", [](RegistryApi& a, const std::string& p) { return R::GetBinaryValue(a, p, "v"); }},
  };
}

TEST(Registry, MalformedPathShowsTheMessageAndTouchesNothing) {
  for (const std::string& path : {std::string(kKey) + "\\", std::string("SOFTWARE\\QVLX"), std::string()}) {
    for (const auto& [name, op] : EveryOperation()) {
      MemoryRegistry reg;
      reg.AddKey(kKey);
      reg.Put(kKey, "v", kRegDword, std::string("\1\0\0\0", 4));
      const RegistryResult r = op(reg, path);
      EXPECT_TRUE(IsEmptyResult(r)) << name << " " << path;
      EXPECT_EQ(reg.Calls(), 0) << name << " " << path;
      ASSERT_EQ(reg.Messages().size(), 1u) << name << " " << path;
      EXPECT_EQ(reg.Messages()[0], "Incorrect Format:\n\n" + path);
    }
  }
}

TEST(Registry, UnknownRootGivesTheEmptyResultSilently) {
  for (const auto& [name, op] : EveryOperation()) {
    MemoryRegistry reg;
    const RegistryResult r = op(reg, "HKEY_local_machine\\SOFTWARE\\QVLX");
    EXPECT_TRUE(IsEmptyResult(r)) << name;
    EXPECT_FALSE(IsRegistryError(r)) << name;
    EXPECT_EQ(reg.Calls(), 0) << name;
    EXPECT_TRUE(reg.Messages().empty()) << name;
  }
}

TEST(Registry, EveryOperationClosesWhatItOpened) {
  // On a key that exists, a key that does not and a key that refuses writes.
  for (const char* path : {kKey, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent", "HKEY_CURRENT_USER"}) {
    for (const auto& [name, op] : EveryOperation()) {
      MemoryRegistry reg;
      reg.AddKey(kKey);
      reg.DenyWrite("HKEY_CURRENT_USER");
      (void)op(reg, path);
      EXPECT_EQ(reg.OpenKeys(), 0u) << name << " " << path;
    }
  }
}

TEST(Registry, ReadsAskForReadAccessAndWritesForWriteAccess) {
  MemoryRegistry reg;
  reg.AddKey(kKey);
  (void)R::GetDWordValue(reg, kKey, "a");
  (void)R::GetStringValue(reg, kKey, "a");
  (void)R::GetBinaryValue(reg, kKey, "a");
  EXPECT_EQ(reg.AccessMasks(), std::vector<std::uint32_t>(3, 0x20019u));
  MemoryRegistry w;
  w.AddKey(kKey);
  R::SetDWordValue(w, kKey, "a", 1);
  R::SetStringValue(w, kKey, "a", "x");
  R::SetBinaryValue(w, kKey, "a", "x");
  R::DeleteKey(w, kKey);
  EXPECT_EQ(w.AccessMasks(), std::vector<std::uint32_t>(4, 0x20006u));
}

TEST(Registry, WritesToAMissingKeyCreateNothing) {
  MemoryRegistry reg;
  const size_t before = reg.KeyCount();
  R::SetDWordValue(reg, kKey, "mode", 1);
  R::SetStringValue(reg, kKey, "ulogname", "x");
  EXPECT_EQ(reg.KeyCount(), before);
  EXPECT_FALSE(reg.HasKey(kKey));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(reg, kKey, "mode")));

  R::CreateKey(reg, kKey);
  EXPECT_TRUE(reg.HasKey("HKEY_LOCAL_MACHINE\\SOFTWARE"));
  R::SetDWordValue(reg, kKey, "mode", 1);
  EXPECT_EQ(R::GetDWordValue(reg, kKey, "mode"), RegistryResult(std::int32_t{1}));
}

TEST(Registry, DWordRoundTrip) {
  MemoryRegistry reg;
  reg.AddKey(kKey);
  for (const std::int32_t v : {0, 1, -1, 5, INT32_MIN, INT32_MAX, 24'000'000}) {
    R::SetDWordValue(reg, kKey, "interval", v);
    EXPECT_EQ(R::GetDWordValue(reg, kKey, "interval"), RegistryResult(v)) << v;
  }
  const MemoryRegistry::Value* stored = reg.Find(kKey, "interval");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->type, kRegDword);
  EXPECT_EQ(stored->bytes, std::string("\x00\x36\x6E\x01", 4));  // 0x016E3600, little-endian
}

TEST(Registry, ValuesOfAnotherTypeOrSizeReadAsError) {
  struct Case {
    const char* what;
    std::uint32_t type;
    std::string bytes;
    bool dwordOk;
    bool textOk;
  } const cases[] = {
      {"dword", kRegDword, std::string("\1\0\0\0", 4), true, false},
      {"5-byte text", kRegSz, std::string("1234\0", 5), false, true},
      {"4-byte text", kRegSz, std::string("abc\0", 4), false, true},
      {"2-byte dword", kRegDword, std::string("\1\0", 2), false, false},
      {"8-byte dword", kRegDword, std::string(8, '\1'), false, false},
      {"4-byte binary", kRegBinary, std::string("\1\0\0\0", 4), false, false},
      {"expandable text", kRegExpandSz, std::string("%x%\0", 4), false, true},
  };
  for (const Case& c : cases) {
    MemoryRegistry reg;
    reg.Put(kKey, "v", c.type, c.bytes);
    EXPECT_EQ(!IsRegistryError(R::GetDWordValue(reg, kKey, "v")), c.dwordOk) << c.what;
    EXPECT_EQ(!IsRegistryError(R::GetStringValue(reg, kKey, "v")), c.textOk) << c.what;
  }
}

TEST(Registry, MissingValueOrKeyReadsAsError) {
  MemoryRegistry reg;
  reg.AddKey(kKey);
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(reg, kKey, "absent")));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(reg, kKey, "absent")));
  EXPECT_TRUE(IsRegistryError(R::GetBinaryValue(reg, kKey, "absent")));
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(reg, "HKEY_LOCAL_MACHINE\\SOFTWARE\\None", "ulogname")));
  EXPECT_EQ(reg.OpenKeys(), 0u);
}

TEST(Registry, StringLengthsAroundTheBuffer) {
  struct Case {
    size_t length;  // bytes without the NUL
    bool readable;
  } const cases[] = {{0, true}, {1, true}, {253, true}, {254, true}, {255, false}, {300, false}};
  for (const Case& c : cases) {
    MemoryRegistry reg;
    reg.AddKey(kKey);
    const std::string text(c.length, 'a');
    R::SetStringValue(reg, kKey, "v", text);
    ASSERT_EQ(reg.Find(kKey, "v")->bytes, text + '\0');
    const RegistryResult r = R::GetStringValue(reg, kKey, "v");
    if (c.readable)
      EXPECT_EQ(Text(r), text) << c.length;
    else
      EXPECT_TRUE(IsRegistryError(r)) << c.length;
  }
}

TEST(Registry, StringsAreTrimmedAndCutAtTheirNul) {
  struct Case {
    std::string stored;
    std::string read;
  } const cases[] = {
      {std::string("  mowl  \0", 9), "mowl"},
      {std::string("   \0", 4), ""},
      {std::string("\0", 1), ""},
      {std::string("a b\0", 4), "a b"},
      {std::string("ab\0cd\0", 6), "ab"},
      {std::string("no nul"), "no nul"},
      {std::string(255, 'x'), std::string(255, 'x')},
  };
  for (const Case& c : cases) {
    MemoryRegistry reg;
    reg.Put(kKey, "v", kRegSz, c.stored);
    EXPECT_EQ(Text(R::GetStringValue(reg, kKey, "v")), c.read) << c.stored;
  }
}

TEST(Registry, TextsGoToWindowsInTheAnsiCodePage) {
  MemoryRegistry reg;
  R::CreateKey(reg, "HKEY_CURRENT_USER\\软件");
  R::SetStringValue(reg, "HKEY_CURRENT_USER\\软件", "名字", "联通1号线路");
  const MemoryRegistry::Value* v = reg.Find(ToAnsi("HKEY_CURRENT_USER\\软件"), ToAnsi("名字"));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->bytes, ToAnsi("联通1号线路") + '\0');
  EXPECT_EQ(Text(R::GetStringValue(reg, "HKEY_CURRENT_USER\\软件", "名字")), "联通1号线路");
  // 127 double-byte characters are 254 ANSI bytes: still readable.
  std::string wide;
  for (int i = 0; i < 127; ++i) wide += "电";
  R::SetStringValue(reg, "HKEY_CURRENT_USER\\软件", "长", wide);
  EXPECT_EQ(Text(R::GetStringValue(reg, "HKEY_CURRENT_USER\\软件", "长")), wide);
  R::SetStringValue(reg, "HKEY_CURRENT_USER\\软件", "长", wide + "a");
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(reg, "HKEY_CURRENT_USER\\软件", "长")));
}

TEST(Registry, RootAloneWorksOnTheRootItself) {
  MemoryRegistry reg;
  R::SetDWordValue(reg, "HKEY_CURRENT_USER", "x", 7);
  EXPECT_NE(reg.Find("HKEY_CURRENT_USER", "x"), nullptr);
  EXPECT_EQ(R::GetDWordValue(reg, "HKEY_CURRENT_USER", "x"), RegistryResult(std::int32_t{7}));
  EXPECT_EQ(reg.OpenKeys(), 0u);
}

TEST(Registry, FailedWriteChangesNothing) {
  MemoryRegistry reg;
  reg.Put(kKey, "mode", kRegDword, std::string("\1\0\0\0", 4));
  reg.DenyWrite(kKey);
  R::SetDWordValue(reg, kKey, "mode", 0);
  R::SetStringValue(reg, kKey, "mode", "x");
  EXPECT_EQ(R::GetDWordValue(reg, kKey, "mode"), RegistryResult(std::int32_t{1}));
  EXPECT_EQ(reg.OpenKeys(), 0u);
}

TEST(Registry, BinaryValuesRoundTrip) {
  MemoryRegistry reg;
  reg.AddKey(kKey);
  for (const char* text : {"", "a", "abc xyz", "联通"}) {
    R::SetBinaryValue(reg, kKey, "b", text);
    EXPECT_EQ(reg.Find(kKey, "b")->type, kRegBinary);
    EXPECT_EQ(reg.Find(kKey, "b")->bytes, ToAnsi(text));
    EXPECT_EQ(Text(R::GetBinaryValue(reg, kKey, "b")), text);
  }
  // Longer than the text buffer: read by its own size.
  const std::string big(1000, 'q');
  R::SetBinaryValue(reg, kKey, "b", big);
  EXPECT_EQ(Text(R::GetBinaryValue(reg, kKey, "b")), big);
}

TEST(Registry, RawValuesKeepEveryByte) {
  MemoryRegistry reg;
  reg.AddKey(kKey);
  std::string bytes;
  for (int i = 0; i < 600; ++i) bytes.push_back(static_cast<char>(i * 7));
  ASSERT_TRUE(R::WriteRawValue(reg, kKey, "upwd", {kRegBinary, bytes}));
  const auto v = R::ReadRawValue(reg, kKey, "upwd");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->type, kRegBinary);
  EXPECT_EQ(v->bytes, bytes);
  EXPECT_FALSE(R::ReadRawValue(reg, kKey, "absent").has_value());
  EXPECT_FALSE(R::WriteRawValue(reg, "HKEY_CURRENT_USER\\Absent", "upwd", {kRegBinary, bytes}));
  EXPECT_EQ(reg.OpenKeys(), 0u);
}

TEST(Registry, DeleteKeyRemovesTheNamedKey) {
  MemoryRegistry reg;
  reg.AddKey("HKEY_CURRENT_USER\\A\\B");
  reg.AddKey("HKEY_CURRENT_USER\\A\\B\\B");
  R::DeleteKey(reg, "HKEY_CURRENT_USER\\A\\B\\B");
  EXPECT_FALSE(reg.HasKey("HKEY_CURRENT_USER\\A\\B\\B"));
  EXPECT_TRUE(reg.HasKey("HKEY_CURRENT_USER\\A\\B"));
  R::DeleteKey(reg, "HKEY_CURRENT_USER\\A\\B");
  EXPECT_FALSE(reg.HasKey("HKEY_CURRENT_USER\\A\\B"));
  EXPECT_TRUE(reg.HasKey("HKEY_CURRENT_USER\\A"));
  // A root is never deleted.
  R::DeleteKey(reg, "HKEY_CURRENT_USER");
  EXPECT_TRUE(reg.HasKey("HKEY_CURRENT_USER"));
  EXPECT_EQ(reg.OpenKeys(), 0u);
}

TEST(RegistryErrorText, Table) {
  struct Case {
    long code;
    const char* text;
  } const cases[] = {
      {2, "Bad Key Name"},
      {1010, "Bad Key Name"},
      {4, "Can't Read Key"},
      {1012, "Can't Read Key"},
      {5, "Access to this key is denied"},
      {8, "Out of memory"},
      {14, "Out of memory"},
      {87, "Invalid Parameter"},
      {234, "There is more data than the buffer has been allocated to hold."},
      {1009, "The Registry Database is corrupt!"},
      {1015, "The Registry Database is corrupt!"},
      {1011, "Can't Open Key"},
      {1013, "Can't Write Key"},
      {0, "Undefined Error Code: 0"},
      {3, "Undefined Error Code: 3"},
      {-1, "Undefined Error Code: -1"},
      {1014, "Undefined Error Code: 1014"},
  };
  for (const Case& c : cases) EXPECT_EQ(R::RegistryErrorText(c.code), c.text) << c.code;
}

TEST(RegistryResult, Variants) {
  EXPECT_TRUE(IsEmptyResult(RegistryResult()));
  EXPECT_EQ(ResultAsNumber(RegistryResult()), 0);
  EXPECT_EQ(ResultAsNumber(RegistryResult(std::int32_t{-5})), -5);
  EXPECT_TRUE(IsRegistryError(RegistryErrorResult()));
  EXPECT_FALSE(IsRegistryError(RegistryResult(std::string("error"))));
  EXPECT_FALSE(IsRegistryError(RegistryResult()));
  EXPECT_FALSE(IsRegistryError(RegistryResult(std::int32_t{0})));
  EXPECT_EQ(ResultAsText(RegistryResult(std::int32_t{12})), "12");
  EXPECT_EQ(ResultAsText(RegistryResult()), "");
  // Writes give the empty result, which the login window stores as 0.
  MemoryRegistry reg;
  EXPECT_EQ(ResultAsNumber(R::CreateKey(reg, kKey)), 0);
}

}  // namespace
}  // namespace corvane
