#include <gtest/gtest.h>

#include <cstring>

#include "connection/connection_status.h"
#include "connection/dial_function.h"
#include "fake_ras.h"

namespace corvane {
namespace {

using testing::ScopedFakeRas;

struct CopyCase {
  std::string destination;
  std::string source;
  std::string result;
};

TEST(CopyBytes, StopsAtTheShorterAndAddsNoTerminator) {
  const CopyCase cases[] = {
      {"xxxxxx", "abc", "abcxxx"},
      {"xxx", "abcdef", "abc"},
      {"xxx", "abc", "abc"},
      {"xxx", "", "xxx"},
      {"", "abc", ""},
      {"xxxxx", std::string("a\0b", 3), std::string("a\0bxx", 5)},
  };
  for (CopyCase c : cases) {
    DialFunction::CopyBytes(std::span<char>(c.destination.data(), c.destination.size()),
                            std::span<const char>(c.source.data(), c.source.size()));
    EXPECT_EQ(c.destination, c.result) << c.source;
  }
}

TEST(ByteArrayToText, UpToTheFirstZeroOrTheEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("AB\0C", 4), "AB"},
      {std::string("\0AB", 3), ""},
      {"qvlx", "qvlx"},
      {"", ""},
      {std::string("\xC4\xE3\0", 3), "\xC4\xE3"},  // bytes above 127 stay as they are
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(DialFunction::ByteArrayToText(std::span<const char>(bytes.data(), bytes.size())), text);
  }
}

TEST(DialEntry, ParamsCarryTheTextsInTheirFields) {
  ScopedFakeRas ras;
  const std::string user256(256, 'u');
  const std::string password300(300, 'p');
  (void)DialFunction::DialEntry("qvlx", user256, password300, "1.2.3.4", "dom");
  const auto calls = ras.fake.Calls();
  ASSERT_EQ(calls.size(), 1u);
  RASDIALPARAMS p;
  ASSERT_EQ(calls[0].record.size(), sizeof p);
  std::memcpy(&p, calls[0].record.data(), sizeof p);
  EXPECT_EQ(p.dwSize, 1052u);
  EXPECT_STREQ(p.szEntryName, "qvlx");
  EXPECT_EQ(std::string(p.szUserName), user256);  // 256 bytes reach the service whole
  EXPECT_EQ(std::string(p.szPassword), std::string(256, 'p'));  // longer ones are cut
  EXPECT_STREQ(p.szPhoneNumber, "");
  EXPECT_STREQ(p.szDomain, "");  // DialEntry passes no domain
}

TEST(DialEntryWithDomain, PutsTheDomainInItsField) {
  ScopedFakeRas ras;
  (void)DialFunction::DialEntryWithDomain("qvlx", "user", "pw", "1.2.3.4", "corp");
  (void)DialFunction::DialEntryWithDomain("qvlx", "user", "pw", "1.2.3.4", std::string(20, 'd'));
  const auto calls = ras.fake.Calls();
  ASSERT_EQ(calls.size(), 2u);
  RASDIALPARAMS p;
  std::memcpy(&p, calls[0].record.data(), sizeof p);
  EXPECT_STREQ(p.szDomain, "corp");
  EXPECT_STREQ(p.szPhoneNumber, "");
  std::memcpy(&p, calls[1].record.data(), sizeof p);
  EXPECT_EQ(std::string(p.szDomain, sizeof p.szDomain), std::string(15, 'd') + '\0');
}

// The dial with a domain is no dial of the connect command: the session's handle stays.
TEST(DialEntryWithDomain, GivesItsHandleAndLeavesHRasConn) {
  ScopedFakeRas ras;
  Session().hRasConn.store(0x1111);
  ras.fake.nextHandle = 0x3333;
  EXPECT_EQ(DialFunction::DialEntryWithDomain("qvlx", "user", "pw", "", "corp"), 0x3333u);
  EXPECT_EQ(Session().hRasConn.load(), 0x1111u);
}

TEST(ListConnections, CountsAndFailures) {
  struct Case {
    size_t open;
    uint32_t forced;
    int32_t result;
    size_t calls;
  };
  const Case cases[] = {{0, 0, 0, 1}, {1, 0, 1, 2}, {3, 0, 3, 2}, {0, 611, -1, 1}};
  for (const Case& c : cases) {
    ScopedFakeRas ras;
    for (size_t i = 0; i < c.open; ++i) ras.fake.connections.push_back({0x100 + i, "e" + std::to_string(i)});
    ras.fake.enumResult = c.forced;
    std::vector<RASCONN> list;
    EXPECT_EQ(DialFunction::ListConnections(list), c.result);
    EXPECT_EQ(ras.fake.Calls().size(), c.calls);
    if (c.open > 0) {
      ASSERT_EQ(list.size(), c.open);
      EXPECT_EQ(list.back().hrasconn, 0x100 + c.open - 1);
      EXPECT_EQ(ras.fake.Calls().back().size, c.open * 412);
    }
  }
}

TEST(HangUpEntryConnections, HangsUpNamesContainingQvlx) {
  ScopedFakeRas ras;
  ras.fake.connections = {{1, "qvlx"}, {2, "QVLX"}, {3, "my qvlx line"}, {4, "other"}, {5, "xqvl"}, {6, "aqvlx"}};
  DialFunction::HangUpEntryConnections();
  std::vector<uint32_t> hungUp;
  for (const auto& c : ras.fake.Calls()) {
    if (c.name == "HangUp") hungUp.push_back(c.handle);
  }
  EXPECT_EQ(hungUp, (std::vector<uint32_t>{1, 3, 6}));
  EXPECT_EQ(ras.fake.Calls()[0].size, 256u * 412u);
  EXPECT_EQ(DialFunction::lngRasResult, 0);
}

TEST(HangUpEntryConnections, StopsWhenTheEnumerationFails) {
  ScopedFakeRas ras;
  ras.fake.connections = {{1, "qvlx"}};
  ras.fake.enumResult = 603;
  DialFunction::HangUpEntryConnections();
  EXPECT_EQ(ras.fake.CallNames(), std::vector<std::string>{"EnumConnections"});
  EXPECT_EQ(DialFunction::lngRasResult, 603);
}

TEST(GetConnectState, StateOrMinusOne) {
  ScopedFakeRas ras;
  Session().hRasConn.store(0x42);
  ras.fake.connectState = 8192;
  EXPECT_EQ(DialFunction::GetConnectState(), 8192);
  ras.fake.connectStatusResult = 6;
  EXPECT_EQ(DialFunction::GetConnectState(), -1);
  const auto calls = ras.fake.Calls();
  EXPECT_EQ(calls[0].handle, 0x42u);
  EXPECT_EQ(calls[0].size, 160u);
}

TEST(ReadConnectionStats, SetsSizeAndConnectedFlag) {
  ScopedFakeRas ras;
  SessionContext& s = Session();
  s.hRasConn.store(0x99);
  s.RasStats = RAS_STATS{};
  ras.fake.stats.dwBytesXmited = 1000;
  ras.fake.stats.dwConnectDuration = 5000;
  ConnectionStatus::ReadConnectionStats();
  EXPECT_EQ(s.bConnected, 1);
  EXPECT_EQ(s.RasStats.dwSize, 60u);
  EXPECT_EQ(s.RasStats.dwBytesXmited, 1000u);
  EXPECT_EQ(ras.fake.Calls()[0].size, 60u);
  EXPECT_EQ(ras.fake.Calls()[0].handle, 0x99u);

  ras.fake.statisticsResult = 6;
  s.RasStats.dwSize = 0;
  ConnectionStatus::ReadConnectionStats();
  EXPECT_EQ(s.bConnected, 0);
  EXPECT_EQ(ras.fake.Calls()[1].size, 60u);  // dwSize is set before every read
}

TEST(ReadConnectStatus, KeepsTheReturnCode) {
  ScopedFakeRas ras;
  ras.fake.connectStatusResult = 6;
  ConnectionStatus::ReadConnectStatus();
  EXPECT_EQ(ConnectionStatus::lngConnStatusResult, 6);
  EXPECT_EQ(ConnectionStatus::ConnStatus.dwSize, 160u);
  ras.fake.connectStatusResult = 0;
  ras.fake.connectState = 5;
  ConnectionStatus::ReadConnectStatus();
  EXPECT_EQ(ConnectionStatus::lngConnStatusResult, 0);
  EXPECT_EQ(ConnectionStatus::ConnStatus.rasconnstate, 5u);
}

TEST(EntryPropertyTexts, StatusThenEveryFieldAlphabetically) {
  const RASENTRY e = DialFunction::BuildVpnEntry(1, "\\telip.qx", "VPN", "61.152.93.20", 2);
  const auto texts = DialFunction::EntryPropertyTexts(0, e);
  ASSERT_EQ(texts.size(), 49u);  // the status and 48 fields
  EXPECT_EQ(texts[0], "状态：0");
  EXPECT_EQ(texts[1], "dwAlternateOffset：0");
  EXPECT_EQ(texts.back(), "szX25UserData：0");
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("dwSize：2884"));
  EXPECT_TRUE(has("dwfOptions：1376788"));  // 0x150214
  EXPECT_TRUE(has("ipaddrDns：202"));
  EXPECT_TRUE(has("szLocalPhoneNumber：54"));  // '6'
  EXPECT_TRUE(has("szDeviceName：87"));        // 'W'
  EXPECT_TRUE(has("dwRedialPause：60"));
  EXPECT_TRUE(has("guidId：0"));
  for (size_t i = 2; i < texts.size(); ++i) {
    const std::string a = texts[i - 1].substr(0, texts[i - 1].find("："));
    const std::string b = texts[i].substr(0, texts[i].find("："));
    EXPECT_LT(strcasecmp(a.c_str(), b.c_str()), 0) << a << " " << b;
  }
  EXPECT_EQ(DialFunction::EntryPropertyTexts(623, e)[0], "状态：623");
}

}  // namespace
}  // namespace corvane
