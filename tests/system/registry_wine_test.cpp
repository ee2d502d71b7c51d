// The Registry module on the real registry of the Wine prefix (ANSI code page 936).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "base/ansi.h"
#include "system/registry.h"
#include "system/settings.h"

namespace corvane {
namespace {

namespace R = Registry;

std::string Text(const RegistryResult& r) {
  const std::string* s = std::get_if<std::string>(&r);
  return s ? *s : "<not a text>";
}

// A key of this test run under HKEY_CURRENT_USER, removed afterwards.
class RealRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    sub_ = "Software\\CorvaneTest" + std::to_string(GetCurrentProcessId());
    path_ = "HKEY_CURRENT_USER\\" + sub_;
    DeleteTree(sub_);
  }
  void TearDown() override { DeleteTree(sub_); }

  static void DeleteTree(const std::string& sub) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
      char name[256];
      for (;;) {
        DWORD n = sizeof name;
        if (RegEnumKeyExA(k, 0, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        name[sizeof name - 1] = '\0';
        DeleteTree(sub + "\\" + name);
      }
      RegCloseKey(k);
    }
    RegDeleteKeyA(HKEY_CURRENT_USER, sub.c_str());
  }
  static bool KeyExists(const std::string& sub) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
  }
  // Puts a value with the plain API, bypassing the module.
  void Put(const char* name, DWORD type, const std::string& bytes) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, sub_.c_str(), &k), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(k, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size())),
              ERROR_SUCCESS);
    RegCloseKey(k);
  }

  std::string sub_;
  std::string path_;
};

TEST_F(RealRegistry, MissingKeyOrValueReadsAsError) {
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(path_, "ulogname")));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(path_, "mode")));
  EXPECT_TRUE(IsRegistryError(R::GetBinaryValue(path_, "b")));
  R::CreateKey(path_);
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(path_, "ulogname")));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(path_, "mode")));
}

TEST_F(RealRegistry, WritesToAMissingKeyCreateNothing) {
  R::SetDWordValue(path_, "mode", 1);
  R::SetStringValue(path_, "ulogname", "x");
  R::SetBinaryValue(path_, "b", "x");
  EXPECT_FALSE(KeyExists(sub_));
  R::CreateKey(path_ + "\\inner");
  EXPECT_TRUE(KeyExists(sub_ + "\\inner"));
  R::SetDWordValue(path_, "mode", 1);
  EXPECT_EQ(R::GetDWordValue(path_, "mode"), RegistryResult(std::int32_t{1}));
}

TEST_F(RealRegistry, DWordRoundTrip) {
  R::CreateKey(path_);
  for (const std::int32_t v : {0, 1, -1, INT32_MIN, INT32_MAX, 24'000'000}) {
    R::SetDWordValue(path_, "interval", v);
    EXPECT_EQ(R::GetDWordValue(path_, "interval"), RegistryResult(v)) << v;
  }
}

TEST_F(RealRegistry, TextLengthsAroundTheBuffer) {
  R::CreateKey(path_);
  for (const size_t n : {0u, 1u, 254u}) {
    const std::string text(n, 'a');
    R::SetStringValue(path_, "v", text);
    EXPECT_EQ(Text(R::GetStringValue(path_, "v")), text) << n;
  }
  for (const size_t n : {255u, 256u, 1000u}) {
    R::SetStringValue(path_, "v", std::string(n, 'a'));
    EXPECT_TRUE(IsRegistryError(R::GetStringValue(path_, "v"))) << n;
  }
}

TEST_F(RealRegistry, ChineseTextsGoThroughTheAnsiCodePage) {
  const std::string path = path_ + "\\线路";
  R::CreateKey(path);
  R::SetStringValue(path, "名字", "联通1号线路");
  EXPECT_EQ(Text(R::GetStringValue(path, "名字")), "联通1号线路");
  // The key's name is the Chinese text itself, not its UTF-8 bytes.
  EXPECT_TRUE(KeyExists(sub_ + "\\" + ToAnsi("线路")));
  std::string wide;
  for (int i = 0; i < 127; ++i) wide += "电";  // 254 ANSI bytes
  R::SetStringValue(path, "长", wide);
  EXPECT_EQ(Text(R::GetStringValue(path, "长")), wide);
  R::SetStringValue(path, "长", wide + "a");
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(path, "长")));
}

TEST_F(RealRegistry, BlanksTrimmedEmptyStaysEmpty) {
  R::CreateKey(path_);
  R::SetStringValue(path_, "v", "   mowl  ");
  EXPECT_EQ(Text(R::GetStringValue(path_, "v")), "mowl");
  R::SetStringValue(path_, "v", "");
  const RegistryResult r = R::GetStringValue(path_, "v");
  EXPECT_FALSE(IsRegistryError(r));
  EXPECT_EQ(Text(r), "");
}

TEST_F(RealRegistry, ValuesOfAnotherTypeOrSizeReadAsError) {
  Put("five", REG_SZ, std::string("1234\0", 5));
  Put("three", REG_BINARY, std::string("\1\2\3", 3));
  Put("dword", REG_DWORD, std::string("\7\0\0\0", 4));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(path_, "five")));
  EXPECT_TRUE(IsRegistryError(R::GetDWordValue(path_, "three")));
  EXPECT_TRUE(IsRegistryError(R::GetStringValue(path_, "dword")));
  EXPECT_EQ(Text(R::GetStringValue(path_, "five")), "1234");
  EXPECT_EQ(R::GetDWordValue(path_, "dword"), RegistryResult(std::int32_t{7}));
}

TEST_F(RealRegistry, RootAloneWorksDirectlyUnderTheRoot) {
  const std::string name = "CorvaneTestValue" + std::to_string(GetCurrentProcessId());
  R::SetDWordValue("HKEY_CURRENT_USER", name, 42);
  EXPECT_EQ(R::GetDWordValue("HKEY_CURRENT_USER", name), RegistryResult(std::int32_t{42}));
  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, nullptr, 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(k, name.c_str()), ERROR_SUCCESS);  // it was really there
  RegCloseKey(k);
}

TEST_F(RealRegistry, LowerCaseRootGivesTheEmptyResult) {
  R::CreateKey(path_);
  R::SetDWordValue(path_, "mode", 3);
  EXPECT_TRUE(IsEmptyResult(R::GetDWordValue("HKEY_current_user\\" + sub_, "mode")));
  EXPECT_TRUE(IsEmptyResult(R::GetStringValue("HKEY_current_user\\" + sub_, "mode")));
}

TEST_F(RealRegistry, BinaryAndRawValues) {
  R::CreateKey(path_);
  R::SetBinaryValue(path_, "b", "abc");
  EXPECT_EQ(Text(R::GetBinaryValue(path_, "b")), "abc");
  const std::string big(700, 'z');
  R::SetBinaryValue(path_, "b", big);
  EXPECT_EQ(Text(R::GetBinaryValue(path_, "b")), big);
  std::string bytes;
  for (int i = 0; i < 512; ++i) bytes.push_back(static_cast<char>(i));
  ASSERT_TRUE(R::WriteRawValue(SystemRegistryApi(), path_, "raw", {kRegBinary, bytes}));
  const auto v = R::ReadRawValue(SystemRegistryApi(), path_, "raw");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->type, kRegBinary);
  EXPECT_EQ(v->bytes, bytes);
}

TEST_F(RealRegistry, DeleteKeyRemovesTheNamedKey) {
  R::CreateKey(path_ + "\\a\\a");
  R::DeleteKey(path_ + "\\a\\a");
  EXPECT_FALSE(KeyExists(sub_ + "\\a\\a"));
  EXPECT_TRUE(KeyExists(sub_ + "\\a"));
}

TEST(ClientKey, WritableUnderTheMachineKey) {
  // The client's own key (the Wine prefix runs as an administrator). Other tests may keep state
  // there: only a value of this run is touched, and the key goes again when this test made it.
  HKEY k = nullptr;
  const bool existed = RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\QVLX", 0, KEY_READ, &k) == ERROR_SUCCESS;
  if (existed) RegCloseKey(k);
  const std::string name = "corvane_test_" + std::to_string(GetCurrentProcessId());
  R::CreateKey(kClientKey);
  R::SetDWordValue(kClientKey, name, kFirstRunMode);
  EXPECT_EQ(R::GetDWordValue(kClientKey, name), RegistryResult(std::int32_t{1}));
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\QVLX", 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(k, name.c_str()), ERROR_SUCCESS);
  RegCloseKey(k);
  if (!existed) RegDeleteKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\QVLX");
}

}  // namespace
}  // namespace corvane
