// The remembered password with the real data-protection service and the real registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ansi.h"
#include "system/protected_password.h"
#include "system/registry.h"

namespace corvane {
namespace {

std::string Text(const RegistryResult& r) {
  const std::string* s = std::get_if<std::string>(&r);
  return s ? *s : "<not a text>";
}

class RealProtection : public ::testing::Test {
 protected:
  void SetUp() override {
    sub_ = "Software\\CorvaneProtect" + std::to_string(GetCurrentProcessId());
    path_ = "HKEY_CURRENT_USER\\" + sub_;
    Registry::CreateKey(path_);
  }
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, sub_.c_str()); }

  // The value exactly as the registry holds it, read with the plain API.
  bool Stored(DWORD* type, std::string* bytes) {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub_.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    LONG rc = RegQueryValueExA(k, "upwd", nullptr, type, nullptr, &size);
    bytes->assign(size, '\0');
    if (rc == ERROR_SUCCESS)
      rc = RegQueryValueExA(k, "upwd", nullptr, type, reinterpret_cast<BYTE*>(bytes->data()), &size);
    RegCloseKey(k);
    bytes->resize(size);
    return rc == ERROR_SUCCESS;
  }
  void PutRaw(DWORD type, const std::string& bytes) {
    ASSERT_TRUE(Registry::WriteRawValue(SystemRegistryApi(), path_, "upwd", {type, bytes}));
  }

  std::string sub_;
  std::string path_;
};

TEST_F(RealProtection, RoundTripAndNeverInTheClear) {
  for (const std::string& plain : {std::string("s3cret-pass"), std::string("密码 with blanks "),
                                   std::string(300, 'k')}) {
    SetProtectedPassword(path_, "upwd", plain);
    DWORD type = 0;
    std::string bytes;
    ASSERT_TRUE(Stored(&type, &bytes));
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_GT(bytes.size(), plain.size());
    EXPECT_EQ(bytes.find(plain), std::string::npos);
    EXPECT_EQ(bytes.find(ToAnsi(plain)), std::string::npos);
    const std::wstring w = Widen(plain);
    EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(w.data()), w.size() * 2)), std::string::npos);
    EXPECT_EQ(Text(GetProtectedPassword(path_, "upwd")), plain);
    // The stored form does not go through the text read.
    EXPECT_TRUE(IsRegistryError(Registry::GetStringValue(path_, "upwd")));
  }
}

TEST_F(RealProtection, EmptyPassword) {
  SetProtectedPassword(path_, "upwd", "");
  const RegistryResult r = GetProtectedPassword(path_, "upwd");
  EXPECT_FALSE(IsRegistryError(r));
  EXPECT_EQ(Text(r), "");
}

TEST_F(RealProtection, CorruptValueReadsAsEmpty) {
  SetProtectedPassword(path_, "upwd", "s3cret-pass");
  DWORD type = 0;
  std::string good;
  ASSERT_TRUE(Stored(&type, &good));
  // A flipped bit in the encrypted data or in its check value at the end of the blob.
  std::vector<std::string> bad = {good.substr(0, good.size() / 2), good.substr(0, good.size() - 1),
                                  std::string("\x01\x02\x03", 3), std::string(600, '\xFF')};
  for (const size_t back : {1u, 10u, 30u}) {
    bad.push_back(good);
    bad.back()[good.size() - back] = static_cast<char>(bad.back()[good.size() - back] ^ 0x40);
  }
  for (const std::string& b : bad) {
    PutRaw(REG_BINARY, b);
    EXPECT_EQ(Text(GetProtectedPassword(path_, "upwd")), "") << b.size();
  }
}


TEST_F(RealProtection, PlainTextFromElsewhere) {
  Registry::SetStringValue(path_, "upwd", "  old plain  ");
  EXPECT_EQ(Text(GetProtectedPassword(path_, "upwd")), "old plain");
  // The next write replaces it with the protected form.
  SetProtectedPassword(path_, "upwd", "old plain");
  DWORD type = 0;
  std::string bytes;
  ASSERT_TRUE(Stored(&type, &bytes));
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(bytes.find("old plain"), std::string::npos);
}

TEST_F(RealProtection, MissingOrOtherTypeReadsAsError) {
  EXPECT_TRUE(IsRegistryError(GetProtectedPassword(path_, "upwd")));
  Registry::SetDWordValue(path_, "upwd", 1);
  EXPECT_TRUE(IsRegistryError(GetProtectedPassword(path_, "upwd")));
  EXPECT_TRUE(IsRegistryError(GetProtectedPassword(path_ + "\\absent", "upwd")));
}

}  // namespace
}  // namespace corvane
