#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "connection/dial_function.h"
#include "fake_ras.h"

namespace corvane {
namespace {

using Bytes = std::vector<unsigned char>;

void PutDword(Bytes& b, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}
void PutBytes(Bytes& b, size_t offset, const std::string& text) { std::memcpy(&b[offset], text.data(), text.size()); }
void PutAddress(Bytes& b, size_t offset, uint8_t a, uint8_t bb, uint8_t c, uint8_t d) {
  b[offset] = a;
  b[offset + 1] = bb;
  b[offset + 2] = c;
  b[offset + 3] = d;
}

// The entry as the phone book must receive it, written from the record's byte layout.
Bytes ExpectedEntry(uint32_t size, uint32_t options, const std::array<uint8_t, 8>& dns, const std::string& phone,
                    uint32_t strategy) {
  Bytes b(size, 0);
  PutDword(b, 0, size);
  PutDword(b, 4, options);
  PutDword(b, 8, 86);
  PutDword(b, 12, 86);
  PutBytes(b, 27, phone);
  PutAddress(b, 164, dns[0], dns[1], dns[2], dns[3]);
  PutAddress(b, 168, dns[4], dns[5], dns[6], dns[7]);
  PutDword(b, 184, 4);
  PutDword(b, 188, 1);
  PutBytes(b, 972, "VPN");
  // "WAN 微型端口 (PPTP)" in code page 936
  PutBytes(b, 989, "WAN \xCE\xA2\xD0\xCD\xB6\xCB\xBF\xDA (PPTP)");
  PutDword(b, 1772, 1);
  PutDword(b, 1776, 75);
  PutDword(b, 1780, 120);
  PutDword(b, 1784, 10);
  PutDword(b, 1788, 120);
  PutDword(b, 1796, 2);
  PutDword(b, 1800, 3);
  PutDword(b, 2084, strategy);
  if (size == 2884) {
    PutDword(b, 2088, 5);
    PutDword(b, 2876, 3);
    PutDword(b, 2880, 60);
  }
  return b;
}

Bytes RecordBytes(const RASENTRY& e, size_t n) {
  const auto* p = reinterpret_cast<const unsigned char*>(&e);
  return Bytes(p, p + n);
}

struct EntryCase {
  int32_t os;
  const char* line;
  uint32_t size;
  uint32_t options;
  std::array<uint8_t, 8> dns;
};

TEST(BuildVpnEntry, ByVersionCodeAndLineByteForByte) {
  const std::array<uint8_t, 8> telecom = {202, 96, 209, 133, 202, 106, 196, 115};
  const std::array<uint8_t, 8> unicom = {202, 106, 196, 115, 202, 96, 209, 133};
  const std::array<uint8_t, 8> all = {8, 8, 8, 8, 0, 0, 0, 0};
  const std::array<uint8_t, 8> none = {};
  const EntryCase cases[] = {
      {0, "\\telip.qx", 2088, 0x150214, telecom},  {-1, "\\telip.qx", 2884, 0x150214, telecom},
      {1, "\\cncip.qx", 2884, 0x150214, unicom},   {2, "\\all.qx", 2884, 0x150214, all},
      {3, "\\telip.qx", 2884, 0x150204, telecom},  {3, "\\game.qx", 2884, 0x150204, none},
      {0, "0", 2088, 0x150214, none},              {1, "", 2884, 0x150214, none},
      {0, "\\all.qx", 2088, 0x150214, all},        {3, "\\cncip.qx", 2884, 0x150204, unicom},
      // Exact, case-sensitive comparison of the selector.
      {1, "\\TELIP.QX", 2884, 0x150214, none},     {1, "telip.qx", 2884, 0x150214, none},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.os) + " " + c.line);
    const RASENTRY e = DialFunction::BuildVpnEntry(c.os, c.line, "VPN", "61.152.93.20", 4);
    EXPECT_EQ(RecordBytes(e, sizeof e), [&] {
      Bytes full = ExpectedEntry(c.size, c.options, c.dns, "61.152.93.20", 4);
      full.resize(sizeof(RASENTRY), 0);  // the rest of the buffer stays zero
      return full;
    }());
  }
}

TEST(BuildVpnEntry, StrategyIsWidenedWithItsSign) {
  EXPECT_EQ(DialFunction::BuildVpnEntry(1, "", "VPN", "1.2.3.4", 1).dwVpnStrategy, 1u);
  EXPECT_EQ(DialFunction::BuildVpnEntry(1, "", "VPN", "1.2.3.4", -1).dwVpnStrategy, 0xFFFFFFFFu);
}

TEST(BuildVpnEntry, LongTextsAreCutToTheFieldLessItsTerminator) {
  const std::string phone(400, '7');
  const std::string device(40, 'D');
  const RASENTRY e = DialFunction::BuildVpnEntry(1, "", device, phone, 2);
  EXPECT_EQ(std::string(e.szLocalPhoneNumber, sizeof e.szLocalPhoneNumber), std::string(128, '7') + '\0');
  EXPECT_EQ(std::string(e.szDeviceType, sizeof e.szDeviceType), std::string(16, 'D') + '\0');
  // The neighbouring fields are untouched.
  EXPECT_EQ(e.dwAlternateOffset, 0u);
  EXPECT_EQ(static_cast<unsigned char>(e.szDeviceName[0]), 'W');
}

TEST(BuildCredentials, Fields) {
  const RASCREDENTIALS c = DialFunction::BuildCredentials("free", "secret");
  EXPECT_EQ(c.dwSize, 540u);
  EXPECT_EQ(c.dwMask, 11u);
  EXPECT_STREQ(c.szUserName, "free");
  EXPECT_STREQ(c.szPassword, "secret");
  EXPECT_EQ(std::string(c.szDomain, sizeof c.szDomain), std::string(sizeof c.szDomain, '\0'));
  const RASCREDENTIALS longOne = DialFunction::BuildCredentials(std::string(300, 'u'), std::string(257, 'p'));
  EXPECT_EQ(std::string(longOne.szUserName), std::string(256, 'u'));
  EXPECT_EQ(std::string(longOne.szPassword), std::string(256, 'p'));
}

// A Chinese account reaches the dial-up service in the system's code page (936), in the dial's
// parameters and in the stored credentials alike; UTF-8 bytes there would fail with 691.
TEST(ChineseAccount, GoesInAsCodePage936Bytes) {
  const std::string user = "\xD3\xC3\xBB\xA7\xC3\xFB";  // 用户名
  const std::string password = "\xC3\xDC\xC2\xEB";        // 密码
  testing::ScopedFakeRas ras;
  Session().intOSVersion = 1;
  Session().strLineFile = "\\cncip.qx";
  ASSERT_TRUE(DialFunction::CreateVpnEntry("VPN", "qvlx", "用户名", "密码", "61.152.93.20", 2));
  (void)DialFunction::DialEntry("qvlx", "用户名", "密码", "", "");
  const auto calls = ras.fake.Calls();
  ASSERT_EQ(calls.size(), 3u);
  RASCREDENTIALS stored;
  ASSERT_EQ(calls[1].record.size(), sizeof stored);
  std::memcpy(&stored, calls[1].record.data(), sizeof stored);
  EXPECT_EQ(std::string(stored.szUserName), user);
  EXPECT_EQ(std::string(stored.szPassword), password);
  RASDIALPARAMS dialled;
  ASSERT_EQ(calls[2].record.size(), sizeof dialled);
  std::memcpy(&dialled, calls[2].record.data(), sizeof dialled);
  EXPECT_EQ(std::string(dialled.szUserName), user);
  EXPECT_EQ(std::string(dialled.szPassword), password);
  Session().strLineFile.clear();
}

// A text cut to its field never keeps the first byte of a double-byte character without its
// second: the field ends after the last character that fits whole.
TEST(ChineseAccount, CutAfterAWholeCharacter) {
  std::string chinese;
  for (int i = 0; i < 129; ++i) chinese += "中";  // 258 bytes in code page 936
  std::string even;
  for (int i = 0; i < 128; ++i) even += "\xD6\xD0";
  const RASCREDENTIALS c = DialFunction::BuildCredentials(chinese, "a" + chinese);
  EXPECT_EQ(std::string(c.szUserName, sizeof c.szUserName), even + '\0');
  // "a" and 127 characters are 255 bytes; the 128th would need bytes 256 and 257.
  EXPECT_EQ(std::string(c.szPassword, sizeof c.szPassword), "a" + even.substr(0, 254) + std::string(2, '\0'));
  const RASDIALPARAMS p = DialFunction::BuildDialParams("qvlx", "a" + chinese, chinese, "");
  EXPECT_EQ(std::string(p.szUserName), "a" + even.substr(0, 254));
  EXPECT_EQ(std::string(p.szPassword), even);
}

struct WriteCase {
  uint32_t entryResult;
  uint32_t credentialResult;
  bool result;
  std::vector<std::string> calls;
};

TEST(CreateVpnEntry, WritesEntryThenCredentials) {
  const WriteCase cases[] = {
      {0, 0, true, {"SetEntryProperties", "SetCredentials"}},
      {0, 5, false, {"SetEntryProperties", "SetCredentials"}},
      {621, 0, false, {"SetEntryProperties"}},
  };
  for (const WriteCase& c : cases) {
    testing::ScopedFakeRas ras;
    ras.fake.setEntryResult = c.entryResult;
    ras.fake.setCredentialsResult = c.credentialResult;
    Session().intOSVersion = 1;
    Session().strLineFile = "\\cncip.qx";
    EXPECT_EQ(DialFunction::CreateVpnEntry("VPN", "qvlx", "free", "pw", "61.152.93.20", 2), c.result);
    EXPECT_EQ(ras.fake.CallNames(), c.calls);
    const auto calls = ras.fake.Calls();
    EXPECT_EQ(calls[0].entry, "qvlx");
    EXPECT_EQ(calls[0].size, 2884u);
    EXPECT_EQ(calls[0].record, ExpectedEntry(2884, 0x150214, {202, 106, 196, 115, 202, 96, 209, 133}, "61.152.93.20", 2));
    if (calls.size() > 1) {
      RASCREDENTIALS sent;
      ASSERT_EQ(calls[1].record.size(), sizeof sent);
      std::memcpy(&sent, calls[1].record.data(), sizeof sent);
      EXPECT_EQ(sent.dwMask, 11u);
      EXPECT_STREQ(sent.szUserName, "free");
      EXPECT_STREQ(sent.szPassword, "pw");
      EXPECT_EQ(calls[1].handle, 0u);  // the stored credentials are kept, not cleared
    }
  }
  Session().intOSVersion = 0;
  Session().strLineFile.clear();
}

TEST(CreateVpnEntry, ShortFormUnderCodeZero) {
  testing::ScopedFakeRas ras;
  Session().intOSVersion = 0;
  Session().strLineFile = "\\game.qx";
  EXPECT_TRUE(DialFunction::CreateVpnEntry("VPN", "qvlx", "qqq", "qqq", "127.0.0.1", 1));
  const auto calls = ras.fake.Calls();
  EXPECT_EQ(calls[0].size, 2088u);
  EXPECT_EQ(calls[0].record, ExpectedEntry(2088, 0x150214, {}, "127.0.0.1", 1));
  Session().strLineFile.clear();
}

}  // namespace
}  // namespace corvane
