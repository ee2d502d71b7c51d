// The engine's real rasapi32 binding against the substitute dial-up service under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "base/lock.h"
#include "connection/connection_status.h"
#include "connection/dial_function.h"
#include "connection/dial_texts.h"
#include "connection/get_os_version.h"
#include "connection/ras_api.h"
#include "connection/ras_api_win.h"
#include "connection/session_context.h"

namespace corvane {
namespace {

using namespace DialFunction;

struct LogLine {
  std::string call;
  std::map<std::string, std::string> fields;
};

bool PollUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(20);
  }
  return true;
}

std::string TempPath(const char* name) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH - 1, dir);
  return std::string(dir) + "corvane-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

void WriteFile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::vector<unsigned char> FromHex(const std::string& hex) {
  std::vector<unsigned char> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Each test has its own scenario and log.
class SubstituteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowsRasApi();
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    logPath_ = TempPath((test + ".log").c_str());
    scenarioPath_ = TempPath((test + ".scenario").c_str());
    DeleteFileA(logPath_.c_str());
    SetEnvironmentVariableA("CORVANE_RAS_LOG", logPath_.c_str());
    SetEnvironmentVariableA("CORVANE_RAS_SCENARIO", nullptr);
    SessionContext& s = Session();
    s.hRasConn.store(0);
    s.strDialState.Set("");
    s.bDialing.store(0);
    s.intDialSeconds.store(0);
    s.bConnectDone.store(0);
    s.intOSVersion = 1;
    s.strLineFile = kLineUnicomRanges;
  }
  void TearDown() override {
    (void)HangUpConnection(Session().hRasConn.load());
    (void)DeleteDialEntry(kEntryName);
    SetEnvironmentVariableA("CORVANE_RAS_LOG", nullptr);
    SetEnvironmentVariableA("CORVANE_RAS_SCENARIO", nullptr);
    DeleteFileA(scenarioPath_.c_str());
    DeleteFileA(logPath_.c_str());
  }

  void UseScenario(const std::string& text) {
    WriteFile(scenarioPath_, text);
    SetEnvironmentVariableA("CORVANE_RAS_SCENARIO", scenarioPath_.c_str());
  }

  std::vector<LogLine> Log() const {
    std::vector<LogLine> lines;
    FILE* f = std::fopen(logPath_.c_str(), "rb");
    if (!f) return lines;
    std::string text;
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(pos, end - pos);
      pos = end + 1;
      LogLine l;
      size_t p = 0;
      bool first = true;
      while (p <= line.size()) {
        size_t tab = line.find('\t', p);
        if (tab == std::string::npos) tab = line.size();
        const std::string word = line.substr(p, tab - p);
        if (first) {
          l.call = word;
          first = false;
        } else if (const size_t eq = word.find('='); eq != std::string::npos) {
          l.fields[word.substr(0, eq)] = word.substr(eq + 1);
        }
        p = tab + 1;
      }
      lines.push_back(std::move(l));
    }
    return lines;
  }

  std::vector<LogLine> Calls(const std::string& call) const {
    std::vector<LogLine> out;
    for (LogLine& l : Log()) {
      if (l.call == call) out.push_back(std::move(l));
    }
    return out;
  }

  bool Connect() {
    if (!CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2)) return false;
    Session().bDialing.store(1);
    Session().hRasConn.store(DialEntry(kEntryName, "user", "secret", "", ""));
    return PollUntil([] { return Session().bConnectDone.load() == 1; });
  }

  std::string logPath_;
  std::string scenarioPath_;
};

TEST_F(SubstituteTest, DialReportsItsStatesFromAnotherThread) {
  UseScenario("step_delay 30\n");
  ASSERT_TRUE(Connect());
  const SessionContext& s = Session();
  EXPECT_NE(s.hRasConn.load(), 0u);
  EXPECT_EQ(s.bDialing.load(), 0);
  EXPECT_EQ(s.strDialState.Get(), "连接已成功建立。");

  std::vector<uint32_t> states;
  for (const LogLine& l : Calls("notify")) {
    states.push_back(std::stoul(l.fields.at("state")));
    EXPECT_NE(std::stoul(l.fields.at("thread")), GetCurrentThreadId());
    EXPECT_EQ(std::stoul(l.fields.at("handle")), s.hRasConn.load());
  }
  EXPECT_EQ(states, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 18, 8192}));

  const auto dials = Calls("RasDialA");
  ASSERT_EQ(dials.size(), 1u);
  EXPECT_EQ(dials[0].fields.at("notifier_type"), "0");
  EXPECT_EQ(dials[0].fields.at("phonebook"), "(null)");
  const auto params = FromHex(dials[0].fields.at("params"));
  ASSERT_EQ(params.size(), 1052u);
  RASDIALPARAMS p;
  std::memcpy(&p, params.data(), sizeof p);
  EXPECT_STREQ(p.szEntryName, "qvlx");
  EXPECT_STREQ(p.szUserName, "user");
  EXPECT_STREQ(p.szPassword, "secret");
}

// What the notifier left, seen on the service's thread right after each report.
struct SeenReport {
  uint32_t state;
  std::string text;
};
Lock g_seenLock;
std::vector<SeenReport> g_seen;
void ProgressAndLook(uint32_t unMsg, uint32_t state, uint32_t error) {
  DialProgress(unMsg, state, error);
  std::lock_guard<Lock> hold(g_seenLock);
  g_seen.push_back({state, Session().strDialState.Get()});
}

// The default dial reports states the client has no text for, as Windows does; each leaves the
// status text of the state before it.
TEST_F(SubstituteTest, UnnamedStatesOfTheDefaultDialLeaveTheStatusText) {
  UseScenario("step_delay 30\n");
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  g_seen.clear();
  Session().bDialing.store(1);
  (void)Ras().Dial(BuildDialParams(kEntryName, "user", "secret", ""), &ProgressAndLook, &Session().hRasConn);
  ASSERT_TRUE(PollUntil([] { return Session().bConnectDone.load() == 1; }));
  std::lock_guard<Lock> hold(g_seenLock);
  std::string before;
  int unnamed = 0;
  for (const SeenReport& r : g_seen) {
    SCOPED_TRACE(r.state);
    if (const auto text = ProgressText(r.state)) {
      EXPECT_EQ(r.text, text->text);
    } else {
      ++unnamed;
      EXPECT_EQ(r.text, before);
    }
    before = r.text;
  }
  EXPECT_EQ(unnamed, 6);  // 4, 6, 10, 11, 12 and 18
  EXPECT_EQ(Session().strDialState.Get(), "连接已成功建立。");
}

// RasSetEntryPropertiesA takes the record sizes of Windows' own forms only.
TEST_F(SubstituteTest, EntryOfASizeWindowsDoesNotKnowIsRefused) {
  const std::pair<uint32_t, uint32_t> cases[] = {{2088, 0},   {2884, 0},   {1768, 0},   {3480, 0},  {2000, 632},
                                                 {2880, 632}, {2885, 632}, {2092, 632}, {4000, 632}};
  for (const auto& [size, result] : cases) {
    const RASENTRY entry = BuildVpnEntry(1, kLineUnicomRanges, "VPN", "61.152.93.20", 2);
    std::vector<unsigned char> record(4096, 0);
    std::memcpy(record.data(), &entry, sizeof entry);
    std::memcpy(record.data(), &size, sizeof size);  // dwSize
    EXPECT_EQ(Ras().SetEntryProperties(kEntryName, record.data(), size), result) << size;
  }
}

TEST_F(SubstituteTest, StatisticsWhileConnectedFailAfterHangUp) {
  UseScenario("step_delay 10\nrx_rate 100000\ntx_rate 50000\ntunnel_ip 10.9.8.7\n");
  ASSERT_TRUE(Connect());
  SessionContext& s = Session();
  ConnectionStatus::ReadConnectionStats();
  EXPECT_EQ(s.bConnected, 1);
  ASSERT_TRUE(PollUntil([&] {
    ConnectionStatus::ReadConnectionStats();
    return s.bConnected == 1 && s.RasStats.dwBytesRcved > 0 && s.RasStats.dwConnectDuration > 0;
  }));
  const uint32_t first = s.RasStats.dwBytesRcved;
  ASSERT_TRUE(PollUntil([&] {
    ConnectionStatus::ReadConnectionStats();
    return s.RasStats.dwBytesRcved > first;
  }));
  EXPECT_EQ(s.RasStats.dwSize, 60u);

  RASPPPIP ip;
  EXPECT_EQ(GetPppIpProjection(s.hRasConn.load(), &ip), 0u);
  EXPECT_STREQ(ip.szIpAddress, "10.9.8.7");
  EXPECT_EQ(GetConnectState(), 8192);

  std::vector<RASCONN> list;
  EXPECT_EQ(ListConnections(list), 1);
  EXPECT_EQ(list[0].hrasconn, s.hRasConn.load());

  EXPECT_EQ(HangUpConnection(s.hRasConn.load()), 0u);
  ConnectionStatus::ReadConnectionStats();
  EXPECT_EQ(s.bConnected, 0);
  EXPECT_EQ(GetConnectState(), -1);
  EXPECT_EQ(ListConnections(list), 0);
  // The handle stays; a second hang-up is answered with an error that callers ignore.
  EXPECT_NE(s.hRasConn.load(), 0u);
  EXPECT_NE(HangUpConnection(s.hRasConn.load()), 0u);
}

TEST_F(SubstituteTest, ScriptedDropFailsStatistics) {
  UseScenario("step_delay 10\ndrop_after 1\n");
  ASSERT_TRUE(Connect());
  SessionContext& s = Session();
  ASSERT_TRUE(PollUntil([&] {
    ConnectionStatus::ReadConnectionStats();
    return s.bConnected == 0;
  }));
  EXPECT_EQ(GetConnectState(), 8193);
}

TEST_F(SubstituteTest, ErrorDeletesTheEntryHangsUpAndReturnsAfterTheWait) {
  UseScenario("state 0 delay 10\nstate 2 delay 10 error 691\n");
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  SessionContext& s = Session();
  s.bDialing.store(1);
  s.hRasConn.store(DialEntry(kEntryName, "user", "secret", "", ""));
  const RasConnHandle h = s.hRasConn.load();
  ASSERT_TRUE(PollUntil([&] { return !Calls("notify-return").empty() && Calls("notify-return").back().fields["error"] == "691"; }));
  EXPECT_EQ(s.strDialState.Get(), ErrorText(691));
  EXPECT_EQ(s.bDialing.load(), 0);
  EXPECT_EQ(s.bConnectDone.load(), 0);

  // In order: the report, the deletion of "qvlx", the hang-up of the dial's own handle, and the
  // return to the service no earlier than one second later.
  std::vector<std::string> order;
  for (const LogLine& l : Log()) {
    if (l.call == "notify" && l.fields.at("error") == "691") order.push_back("report");
    if (l.call == "RasDeleteEntryA" && l.fields.at("entry") == "\"qvlx\"") order.push_back("delete");
    if (l.call == "RasHangUpA" && std::stoul(l.fields.at("handle")) == h) order.push_back("hang-up");
    if (l.call == "notify-return" && l.fields.at("error") == "691") {
      order.push_back("return");
      EXPECT_GE(std::stoul(l.fields.at("elapsed_ms")), 990u);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"report", "delete", "hang-up", "return"}));

  RASENTRY e;
  std::memset(&e, 0, sizeof e);
  e.dwSize = kRasEntrySizeLong;
  uint32_t size = sizeof e;
  EXPECT_EQ(Ras().GetEntryProperties(kEntryName, &e, &size), 623u);
}

// RasDialA failing at once reports nothing; the engine tells it like an error report.
TEST_F(SubstituteTest, DialThatFailsWithoutReportIsToldLikeAnError) {
  const std::string defaultText = "您网络或路由有问题,需要修复,可尝试重起电脑、路由并切换模式.错误代码";
  for (const uint32_t code : {711u, 623u}) {
    SCOPED_TRACE(code);
    UseScenario("dial_result " + std::to_string(code) + "\n");
    ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
    Session().bDialing.store(1);
    Session().strDialState.Set("连接已成功建立。");
    EXPECT_EQ(DialEntry(kEntryName, "user", "secret", "", ""), 0u);
    EXPECT_EQ(Session().bDialing.load(), 0);
    EXPECT_EQ(Session().strDialState.Get(), defaultText + std::to_string(code));
    EXPECT_TRUE(Calls("notify").empty());
    // The entry is gone, as after a reported error.
    RASENTRY e;
    std::memset(&e, 0, sizeof e);
    e.dwSize = kRasEntrySizeLong;
    uint32_t size = sizeof e;
    EXPECT_EQ(Ras().GetEntryProperties(kEntryName, &e, &size), 623u);
  }
}

TEST_F(SubstituteTest, PlaceholderRewriteKeepsTheLinesDnsServers) {
  Session().strLineFile = kLineTelecomRanges;
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "qqq", "qqq", "127.0.0.1", 1));

  RASENTRY e;
  std::memset(&e, 0, sizeof e);
  e.dwSize = kRasEntrySizeLong;
  uint32_t size = sizeof e;
  ASSERT_EQ(Ras().GetEntryProperties(kEntryName, &e, &size), 0u);
  EXPECT_STREQ(e.szLocalPhoneNumber, "127.0.0.1");
  EXPECT_EQ(e.dwVpnStrategy, 1u);
  EXPECT_EQ(e.dwfOptions, 0x150214u);
  const RASIPADDR dns = e.ipaddrDns, alt = e.ipaddrDnsAlt;
  EXPECT_EQ((std::vector<int>{dns.a, dns.b, dns.c, dns.d, alt.a, alt.b, alt.c, alt.d}),
            (std::vector<int>{202, 96, 209, 133, 202, 106, 196, 115}));
  // "WAN 微型端口 (PPTP)": 19 bytes in code page 936
  EXPECT_EQ(std::strlen(e.szDeviceName), 19u);

  using GetCredentialsFn = DWORD(WINAPI*)(LPCSTR, LPCSTR, RASCREDENTIALS*);
  auto get = reinterpret_cast<GetCredentialsFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("rasapi32.dll"), "RasGetCredentialsA")));
  ASSERT_NE(get, nullptr);
  RASCREDENTIALS c;
  std::memset(&c, 0, sizeof c);
  c.dwSize = kRasCredentialsSize;
  ASSERT_EQ(get(nullptr, "qvlx", &c), 0u);
  EXPECT_STREQ(c.szUserName, "qqq");
  EXPECT_STREQ(c.szPassword, "qqq");
  EXPECT_EQ(Calls("RasSetEntryPropertiesA").size(), 2u);
}

TEST_F(SubstituteTest, FailedEntryWriteSkipsTheCredentials) {
  UseScenario("set_entry_result 87\n");
  EXPECT_FALSE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  EXPECT_TRUE(Calls("RasSetCredentialsA").empty());
  UseScenario("set_credentials_result 5\n");
  EXPECT_FALSE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  EXPECT_EQ(Calls("RasSetCredentialsA").size(), 1u);
}

TEST_F(SubstituteTest, HangUpEntryConnectionsByName) {
  UseScenario("step_delay 10\n");
  ASSERT_TRUE(Connect());
  const RasConnHandle qvlx = Session().hRasConn.load();
  // A second connection through an entry whose name only differs in case.
  RASENTRY other = BuildVpnEntry(1, "", "VPN", "61.152.93.21", 2);
  ASSERT_EQ(Ras().SetEntryProperties("QVLX", &other, other.dwSize), 0u);
  const RASDIALPARAMS params = BuildDialParams("QVLX", "u", "p", "");
  std::atomic<RasConnHandle> upper{0};
  ASSERT_EQ(Ras().Dial(params, [](uint32_t, uint32_t, uint32_t) {}, &upper), 0u);
  std::vector<RASCONN> list;
  ASSERT_TRUE(PollUntil([&] { return ListConnections(list) == 2; }));

  HangUpEntryConnections();
  EXPECT_EQ(lngRasResult, 0);
  ASSERT_EQ(ListConnections(list), 1);
  EXPECT_EQ(list[0].hrasconn, upper.load());
  EXPECT_STREQ(list[0].szEntryName, "QVLX");
  EXPECT_NE(qvlx, upper.load());
  (void)HangUpConnection(upper.load());
  (void)Ras().DeleteEntry("QVLX");
}

BOOL CALLBACK FindOwnMessageBox(HWND w, LPARAM out) {
  DWORD pid = 0;
  GetWindowThreadProcessId(w, &pid);
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls - 1);
  if (pid == GetCurrentProcessId() && std::strcmp(cls, "#32770") == 0 && IsWindowVisible(w)) {
    *reinterpret_cast<HWND*>(out) = w;
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI ShowEntryPropertiesThread(void*) {
  ShowEntryProperties();
  return 0;
}

// Message boxes of this process, with their text, closed as they come.
std::vector<std::string> CloseMessageBoxes(size_t expected, DWORD timeoutMs) {
  std::vector<std::string> texts;
  PollUntil(
      [&] {
        HWND box = nullptr;
        EnumWindows(FindOwnMessageBox, reinterpret_cast<LPARAM>(&box));
        if (box) {
          wchar_t text[256] = {};
          GetDlgItemTextW(box, 0xFFFF, text, 255);
          text[255] = L'\0';
          texts.push_back(Narrow(text));
          SendMessageW(box, WM_COMMAND, IDOK, 0);
          // the same box must not be counted twice
          PollUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 5000);
        }
        return texts.size() >= expected;
      },
      timeoutMs);
  return texts;
}

// Run by the message-box script, which lets Wine close the boxes without waiting for a window
// manager that is not there.
TEST_F(SubstituteTest, ShowEntryPropertiesShowsItsBoxes) {
  char run[8] = {};
  if (GetEnvironmentVariableA("CORVANE_MESSAGE_BOXES", run, sizeof run - 1) == 0) {
    GTEST_SKIP() << "run by the message-box script";
  }
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 4));
  HANDLE thread = CreateThread(nullptr, 0, ShowEntryPropertiesThread, nullptr, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  const auto texts = CloseMessageBoxes(49, 60000);
  EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
  CloseHandle(thread);
  ASSERT_EQ(texts.size(), 49u);
  EXPECT_EQ(texts[0], "状态：0");
  EXPECT_EQ(texts[1], "dwAlternateOffset：0");
  EXPECT_EQ(texts.back(), "szX25UserData：0");
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("dwSize：2884"));
  EXPECT_TRUE(has("dwVpnStrategy：4"));
  EXPECT_TRUE(has("ipaddrDns：202"));
}

// Run by the version script with the code Wine's Windows version must give.
TEST_F(SubstituteTest, VersionCodeAndEntryForm) {
  char want[16] = {};
  if (GetEnvironmentVariableA("CORVANE_EXPECT_OS_CODE", want, sizeof want - 1) == 0) {
    GTEST_SKIP() << "run by the version script";
  }
  Session().intOSVersion = 0;
  const int32_t code = GetOSVersion::GetOSVersionCode();
  EXPECT_EQ(code, std::stoi(want));
  EXPECT_EQ(Session().intOSVersion, code);

  Session().strLineFile = kLineAll;
  ASSERT_TRUE(CreateVpnEntry("VPN", kEntryName, "free", "freepw", "61.152.93.20", 2));
  const auto writes = Calls("RasSetEntryPropertiesA");
  ASSERT_EQ(writes.size(), 1u);
  const auto record = FromHex(writes[0].fields.at("record"));
  const RASENTRY expected = BuildVpnEntry(code, kLineAll, "VPN", "61.152.93.20", 2);
  const uint32_t size = code == 0 ? 2088u : 2884u;
  EXPECT_EQ(writes[0].fields.at("size"), std::to_string(size));
  ASSERT_EQ(record.size(), size);
  EXPECT_EQ(std::memcmp(record.data(), &expected, size), 0);
  RASENTRY got;
  std::memset(&got, 0, sizeof got);
  std::memcpy(&got, record.data(), size);
  EXPECT_EQ(got.dwfOptions, code == 3 ? 0x150204u : 0x150214u);
}

}  // namespace
}  // namespace corvane
