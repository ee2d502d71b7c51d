#include "system/protected_password.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ansi.h"
#include "system/registry.h"
#include "tests/system/memory_registry.h"

namespace corvane {
namespace {

using testing::MemoryRegistry;

constexpr const char* kKey = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QVLX";

// Protection that scrambles the text behind a header and a checksum, so that a corrupt blob is
// detected as the real service detects it.
class FakeProtection : public DataProtectionApi {
 public:
  bool fail = false;
  int unprotectCalls = 0;
  std::optional<std::string> Protect(const std::string& plain) override {
    if (fail) return std::nullopt;
    std::string blob = "DPAPI";
    unsigned char sum = 0;
    for (char c : plain) {
      blob.push_back(static_cast<char>(c ^ 0x5A));
      sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(c));
    }
    blob.push_back(static_cast<char>(sum));
    blob.append(200, '\x80');  // as long as a real blob, and no text
    return blob;
  }
  std::optional<std::string> Unprotect(const std::string& blob) override {
    ++unprotectCalls;
    if (blob.size() < 206 || blob.compare(0, 5, "DPAPI") != 0) return std::nullopt;
    std::string plain;
    unsigned char sum = 0;
    for (size_t i = 5; i < blob.size() - 201; ++i) {
      plain.push_back(static_cast<char>(blob[i] ^ 0x5A));
      sum = static_cast<unsigned char>(sum + static_cast<unsigned char>(plain.back()));
    }
    if (static_cast<unsigned char>(blob[blob.size() - 201]) != sum) return std::nullopt;
    return plain;
  }
};

std::string Text(const RegistryResult& r) {
  const std::string* s = std::get_if<std::string>(&r);
  return s ? *s : "<not a text>";
}

TEST(ProtectedPassword, RoundTripsAndIsNeverStoredInTheClear) {
  for (const std::string& plain : {std::string("secret"), std::string("  blanks kept  "), std::string("密码123"), std::string(300, 'p'), std::string("ab")}) {
    MemoryRegistry reg;
    FakeProtection dp;
    reg.AddKey(kKey);
    SetProtectedPassword(reg, dp, kKey, "upwd", plain);
    const MemoryRegistry::Value* v = reg.Find(kKey, "upwd");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->type, kRegBinary);
    EXPECT_EQ(v->bytes.find(plain), std::string::npos);
    EXPECT_EQ(v->bytes.find(ToAnsi(plain)), std::string::npos);
    EXPECT_EQ(Text(GetProtectedPassword(reg, dp, kKey, "upwd")), plain);
    EXPECT_EQ(reg.OpenKeys(), 0u);
  }
}

TEST(ProtectedPassword, EmptyPasswordIsAnEmptyValue) {
  MemoryRegistry reg;
  FakeProtection dp;
  reg.AddKey(kKey);
  SetProtectedPassword(reg, dp, kKey, "upwd", "old");
  SetProtectedPassword(reg, dp, kKey, "upwd", "");
  ASSERT_NE(reg.Find(kKey, "upwd"), nullptr);
  EXPECT_EQ(reg.Find(kKey, "upwd")->bytes, "");
  EXPECT_EQ(Text(GetProtectedPassword(reg, dp, kKey, "upwd")), "");
}

TEST(ProtectedPassword, FailedProtectionForgetsTheOldPassword) {
  MemoryRegistry reg;
  FakeProtection dp;
  reg.AddKey(kKey);
  SetProtectedPassword(reg, dp, kKey, "upwd", "old");
  dp.fail = true;
  SetProtectedPassword(reg, dp, kKey, "upwd", "new");
  EXPECT_EQ(reg.Find(kKey, "upwd")->bytes.find("new"), std::string::npos);
  EXPECT_EQ(Text(GetProtectedPassword(reg, dp, kKey, "upwd")), "");
}

TEST(ProtectedPassword, WhatTheValueHoldsDecidesTheRead) {
  std::string good = *FakeProtection().Protect("pw");
  std::string flipped = good;
  flipped[6] = static_cast<char>(flipped[6] ^ 1);
  struct Case {
    const char* what;
    std::uint32_t type;
    std::string bytes;
    const char* read;
  } const cases[] = {
      {"protected", kRegBinary, good, "pw"},
      {"corrupt", kRegBinary, flipped, ""},
      {"cut short", kRegBinary, good.substr(0, 50), ""},
      {"one byte", kRegBinary, "\x01", ""},
      {"plain text from elsewhere", kRegSz, std::string("  plain  \0", 10), "plain"},
      {"plain Chinese text", kRegSz, ToAnsi("中文") + '\0', "中文"},
      {"plain text too long", kRegSz, std::string(300, 'a') + '\0', "Error"},
      {"a number", kRegDword, std::string("\1\0\0\0", 4), "Error"},
  };
  for (const Case& c : cases) {
    MemoryRegistry reg;
    FakeProtection dp;
    reg.Put(kKey, "upwd", c.type, c.bytes);
    EXPECT_EQ(Text(GetProtectedPassword(reg, dp, kKey, "upwd")), c.read) << c.what;
    EXPECT_EQ(reg.OpenKeys(), 0u) << c.what;
  }
}

TEST(ProtectedPassword, MissingValueOrKeyReadsAsError) {
  MemoryRegistry reg;
  FakeProtection dp;
  EXPECT_TRUE(IsRegistryError(GetProtectedPassword(reg, dp, kKey, "upwd")));
  reg.AddKey(kKey);
  EXPECT_TRUE(IsRegistryError(GetProtectedPassword(reg, dp, kKey, "upwd")));
  // A write to a missing key creates nothing.
  SetProtectedPassword(reg, dp, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent", "upwd", "pw");
  EXPECT_FALSE(reg.HasKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Absent"));
}

TEST(ProtectedPassword, PathRulesAreThoseOfTheRegistry) {
  MemoryRegistry reg;
  FakeProtection dp;
  EXPECT_TRUE(IsEmptyResult(GetProtectedPassword(reg, dp, std::string(kKey) + "\\", "upwd")));
  SetProtectedPassword(reg, dp, "SOFTWARE\\QVLX", "upwd", "pw");
  EXPECT_EQ(reg.Messages().size(), 2u);
  EXPECT_TRUE(IsEmptyResult(GetProtectedPassword(reg, dp, "HKEY_local_machine\\SOFTWARE\\QVLX", "upwd")));
  EXPECT_EQ(reg.Calls(), 0);
}

}  // namespace
}  // namespace corvane
