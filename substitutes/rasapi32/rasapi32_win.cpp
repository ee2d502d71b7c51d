// The substitute dial-up service: rasapi32's functions as the client calls them, answered from a
// phone book in memory and dials that run on threads of their own as a scenario says
// (CORVANE_RAS_SCENARIO names the file, read again at every dial). Every call is written to the
// log file named by CORVANE_RAS_LOG, one line each: the function name, then tab-separated
// key=value fields; records are given as hex of the bytes received.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "connection/ras_records.h"
#include "substitutes/rasapi32/counters_win.h"
#include "substitutes/rasapi32/scenario.h"

using corvane::RAS_STATS;
using corvane::RASCONN;
using corvane::RASCONNSTATUS;
using corvane::RASCREDENTIALS;
using corvane::RASDIALPARAMS;
using corvane::RASENTRY;
using corvane::RASPPPIP;
using corvane::substitute::Scenario;

namespace {

constexpr DWORD kInvalidHandle = 6;              // ERROR_INVALID_HANDLE
constexpr DWORD kInvalidParameter = 87;          // ERROR_INVALID_PARAMETER
constexpr DWORD kBufferTooSmall = 603;           // ERROR_BUFFER_TOO_SMALL
constexpr DWORD kCannotFindEntry = 623;          // ERROR_CANNOT_FIND_PHONEBOOK_ENTRY
constexpr DWORD kInvalidSize = 632;              // ERROR_INVALID_SIZE
constexpr DWORD kNoConnection = 668;             // ERROR_NO_CONNECTION
constexpr DWORD kProjectionNotComplete = 730;    // ERROR_PROJECTION_NOT_COMPLETE
constexpr DWORD kProtocolNotConfigured = 731;    // ERROR_PROTOCOL_NOT_CONFIGURED
constexpr UINT kDialEventMessage = 0xCCCD;       // WM_RASDIALEVENT
constexpr DWORD kSmallestEntrySize = 1768;       // the oldest RASENTRY form
// The ANSI RASENTRY forms of the 32-bit Windows versions, by the last version that added to it:
// NT 4.0, NT 4.0 with multilink, 2000, XP, Vista, 7, 8. Windows takes no other record size.
constexpr DWORD kEntrySizes[] = {1768, 1796, 2088, 2884, 2948, 3476, 3480};

bool KnownEntrySize(DWORD size) {
  for (DWORD known : kEntrySizes) {
    if (size == known) return true;
  }
  return false;
}
constexpr DWORD kDialParamsSizes[] = {1052, 1060};

using DialFunc = VOID(WINAPI*)(UINT, DWORD, DWORD);

CRITICAL_SECTION g_lock;

class Lock {
 public:
  Lock() { EnterCriticalSection(&g_lock); }
  ~Lock() { LeaveCriticalSection(&g_lock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

std::string Env(const char* name) {
  char buf[MAX_PATH * 2] = {};
  const DWORD n = GetEnvironmentVariableA(name, buf, sizeof buf - 1);
  if (n == 0 || n >= sizeof buf) return {};
  return std::string(buf, n);
}

std::string Hex(const void* data, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

std::string Text(const char* s) { return s ? std::string("\"") + s + "\"" : "(null)"; }
std::string Num(uint64_t v) { return std::to_string(v); }

// One log line; kept whole when several threads write.
void Log(const std::string& line) {
  const std::string path = Env("CORVANE_RAS_LOG");
  if (path.empty()) return;
  Lock lock;
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

Scenario LoadScenario() {
  const std::string path = Env("CORVANE_RAS_SCENARIO");
  std::string text;
  if (!path.empty()) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      std::fclose(f);
    } else {
      Log("scenario\tmissing=" + Text(path.c_str()));
    }
  }
  std::string problems;
  Scenario s = corvane::substitute::ParseScenario(text, &problems);
  if (!problems.empty()) Log("scenario\tproblems=" + Text(problems.c_str()));
  return s;
}

struct Connection {
  DWORD handle = 0;
  std::string entryName;
  RASENTRY entry{};
  Scenario scenario;
  DialFunc notifier = nullptr;
  DWORD state = 0;
  DWORD error = 0;
  bool connected = false;
  bool hungUp = false;
  DWORD connectedAt = 0;
  HANDLE hangUpEvent = nullptr;
  // Held by the dial thread while it calls the notifier, and by RasHangUpA while it ends the
  // connection: once RasHangUpA has returned no report of this connection starts or is still
  // running on another thread. Re-entered by a notifier that hangs up its own connection.
  CRITICAL_SECTION reportLock;
  Connection() { InitializeCriticalSection(&reportLock); }
  ~Connection() {
    DeleteCriticalSection(&reportLock);
    if (hangUpEvent) CloseHandle(hangUpEvent);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
};

class ReportLock {
 public:
  explicit ReportLock(Connection& c) : c_(c) { EnterCriticalSection(&c_.reportLock); }
  ~ReportLock() { LeaveCriticalSection(&c_.reportLock); }
  ReportLock(const ReportLock&) = delete;
  ReportLock& operator=(const ReportLock&) = delete;

 private:
  Connection& c_;
};

struct Credentials {
  DWORD mask = 0;
  std::string user, password, domain;
};

struct PhoneBookEntry {
  std::vector<unsigned char> record;
  bool hasCredentials = false;
  Credentials credentials;
};

std::map<std::string, PhoneBookEntry> g_phoneBook;
std::map<DWORD, std::shared_ptr<Connection>> g_connections;
// Connections that dropped and were forgotten at a later dial without being hung up: only their
// handles are kept, so that a long run of drops costs the process nothing that grows.
std::set<DWORD> g_dropped;
DWORD g_nextHandle = 0x1000;
DWORD g_dials = 0;
// The thread of the last asynchronous dial: a count waits for its end first, so that its stacks
// are not counted at one dial and gone at the next.
HANDLE g_lastDialThread = nullptr;

std::string Field(const char* field, size_t size) {
  size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

std::shared_ptr<Connection> Find(DWORD handle) {
  const auto it = g_connections.find(handle);
  return it == g_connections.end() ? nullptr : it->second;
}

// Whether a connection that came up has dropped since, as its scenario says.
bool Dropped(const Connection& c) {
  return c.connected && c.scenario.dropAfterSeconds > 0 &&
         GetTickCount() - c.connectedAt >= c.scenario.dropAfterSeconds * 1000;
}

bool Up(const Connection& c) { return c.connected && !c.hungUp && !Dropped(c); }

void Report(Connection& c, DWORD state, DWORD error) {
  Log("notify\thandle=" + Num(c.handle) + "\tstate=" + Num(state) + "\terror=" + Num(error) + "\tthread=" +
      Num(GetCurrentThreadId()));
  const DWORD start = GetTickCount();
  c.notifier(kDialEventMessage, state, error);
  Log("notify-return\thandle=" + Num(c.handle) + "\tstate=" + Num(state) + "\terror=" + Num(error) +
      "\telapsed_ms=" + Num(GetTickCount() - start));
}

// Runs the steps of the scenario; with a notifier, reports each one. As the platform does, a
// connection that was hung up reports nothing more: the check and the report are made under the
// connection's report lock, which RasHangUpA takes too.
DWORD RunDial(const std::shared_ptr<Connection>& c) {
  for (const corvane::substitute::DialStep& step : c->scenario.steps) {
    if (WaitForSingleObject(c->hangUpEvent, step.delayMs) == WAIT_OBJECT_0) return 0;
    {
      Lock lock;
      if (c->hungUp) return 0;
      c->state = step.state;
      c->error = step.error;
      if (step.state == corvane::RASCS_Connected && step.error == 0) {
        c->connected = true;
        c->connectedAt = GetTickCount();
      }
    }
    if (step.lagMs != 0) {
      // A blind lag sleeps through a hang-up: the check under the report lock alone stops it.
      if (step.lagIgnoresHangUp) {
        Sleep(step.lagMs);
      } else if (WaitForSingleObject(c->hangUpEvent, step.lagMs) == WAIT_OBJECT_0) {
        return 0;
      }
    }
    if (c->notifier) {
      ReportLock reporting(*c);
      {
        Lock lock;
        if (c->hungUp) return 0;
      }
      Report(*c, step.state, step.error);
    }
    if (step.error != 0) return step.error;
  }
  return 0;
}

DWORD WINAPI DialThread(void* param) {
  std::shared_ptr<Connection> c = *static_cast<std::shared_ptr<Connection>*>(param);
  delete static_cast<std::shared_ptr<Connection>*>(param);
  (void)RunDial(c);
  {
    // The steps are over: nothing waits for the hang-up any more.
    Lock lock;
    CloseHandle(c->hangUpEvent);
    c->hangUpEvent = nullptr;
  }
  Log("dial-end\thandle=" + Num(c->handle));
  return 0;
}

// Forgets the connections that have dropped (their handles stay known to RasHangUpA).
void ForgetDropped() {
  for (auto it = g_connections.begin(); it != g_connections.end();) {
    if (Dropped(*it->second) && !it->second->hangUpEvent) {
      g_dropped.insert(it->first);
      it = g_connections.erase(it);
    } else {
      ++it;
    }
  }
}

// The test's own: a sample of the process's counters at every dial (CORVANE_RAS_COUNTERS), and
// the deliberate leak of the scenario.
void CountAndLeak(const Scenario& s) {
  const std::string path = Env("CORVANE_RAS_COUNTERS");
  if (!path.empty()) {
    if (g_lastDialThread) (void)WaitForSingleObject(g_lastDialThread, 2000);
    Log("sample-begin");
    const std::string line = "dial=" + Num(++g_dials) + "\t" + corvane::substitute::SampleCounters() + "\n";
    Log("sample-end");
    if (FILE* f = std::fopen(path.c_str(), "ab")) {
      std::fwrite(line.data(), 1, line.size(), f);
      std::fclose(f);
    }
  }
  if (s.leakHandle) (void)CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (s.leakGdi) (void)CreateSolidBrush(RGB(1, 2, 3));
  if (s.leakUser) (void)CreatePopupMenu();
  if (s.leakMemoryKib) {
    if (void* p = HeapAlloc(GetProcessHeap(), 0, s.leakMemoryKib * 1024)) std::memset(p, 0x5A, s.leakMemoryKib * 1024);
  }
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&g_lock);
  return TRUE;
}

DWORD WINAPI RasSetEntryPropertiesA(LPCSTR phoneBook, LPCSTR entryName, RASENTRY* entry, DWORD size,
                                    BYTE* deviceInfo, DWORD deviceInfoSize) {
  const Scenario s = LoadScenario();
  DWORD rc = 0;
  if (!entryName || !*entryName || !entry) {
    rc = kInvalidParameter;
  } else if (!KnownEntrySize(entry->dwSize) || entry->dwSize > size) {
    rc = kInvalidSize;
  } else if (s.setEntryResult != 0) {
    rc = s.setEntryResult;
  }
  Log("RasSetEntryPropertiesA\tphonebook=" + Text(phoneBook) + "\tentry=" + Text(entryName) + "\tsize=" + Num(size) +
      "\tdevinfo=" + (deviceInfo ? "set" : "(null)") + "\tdevinfo_size=" + Num(deviceInfoSize) +
      "\trecord=" + (entry ? Hex(entry, size) : "") + "\tresult=" + Num(rc));
  if (rc != 0) return rc;
  Lock lock;
  PhoneBookEntry& e = g_phoneBook[entryName];
  const auto* p = reinterpret_cast<const unsigned char*>(entry);
  e.record.assign(p, p + entry->dwSize);
  return 0;
}

DWORD WINAPI RasGetEntryPropertiesA(LPCSTR phoneBook, LPCSTR entryName, RASENTRY* entry, DWORD* size,
                                    BYTE* deviceInfo, DWORD* deviceInfoSize) {
  DWORD rc = 0;
  {
    Lock lock;
    const auto it = entryName ? g_phoneBook.find(entryName) : g_phoneBook.end();
    if (!size) {
      rc = kInvalidParameter;
    } else if (it == g_phoneBook.end()) {
      rc = kCannotFindEntry;
    } else if (!entry || *size < sizeof(RASENTRY::dwSize)) {
      *size = static_cast<DWORD>(sizeof(RASENTRY));
      rc = kBufferTooSmall;
    } else if (entry->dwSize < kSmallestEntrySize || entry->dwSize > *size) {
      rc = kInvalidSize;
    } else {
      // The form the caller asked for: what the stored record has of it, the rest zero.
      const DWORD want = entry->dwSize;
      std::memset(entry, 0, want);
      std::memcpy(entry, it->second.record.data(), std::min<size_t>(want, it->second.record.size()));
      entry->dwSize = want;
      if (deviceInfoSize) *deviceInfoSize = 0;
    }
  }
  (void)deviceInfo;
  Log("RasGetEntryPropertiesA\tphonebook=" + Text(phoneBook) + "\tentry=" + Text(entryName) +
      "\tsize=" + (size ? Num(*size) : "(null)") + "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasSetCredentialsA(LPCSTR phoneBook, LPCSTR entryName, RASCREDENTIALS* credentials,
                                BOOL clearCredentials) {
  const Scenario s = LoadScenario();
  DWORD rc = 0;
  {
    Lock lock;
    const auto it = entryName ? g_phoneBook.find(entryName) : g_phoneBook.end();
    if (!credentials) {
      rc = kInvalidParameter;
    } else if (credentials->dwSize != corvane::kRasCredentialsSize) {
      rc = kInvalidSize;
    } else if (it == g_phoneBook.end()) {
      rc = kCannotFindEntry;
    } else if (s.setCredentialsResult != 0) {
      rc = s.setCredentialsResult;
    } else if (clearCredentials) {
      it->second.hasCredentials = false;
      it->second.credentials = {};
    } else {
      Credentials& c = it->second.credentials;
      it->second.hasCredentials = true;
      c.mask |= credentials->dwMask;
      if (credentials->dwMask & corvane::RASCM_UserName)
        c.user = Field(credentials->szUserName, sizeof credentials->szUserName);
      if (credentials->dwMask & corvane::RASCM_Password)
        c.password = Field(credentials->szPassword, sizeof credentials->szPassword);
      if (credentials->dwMask & 0x4) c.domain = Field(credentials->szDomain, sizeof credentials->szDomain);
    }
  }
  Log("RasSetCredentialsA\tphonebook=" + Text(phoneBook) + "\tentry=" + Text(entryName) +
      "\tclear=" + Num(clearCredentials) + "\trecord=" + (credentials ? Hex(credentials, sizeof *credentials) : "") +
      "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasGetCredentialsA(LPCSTR phoneBook, LPCSTR entryName, RASCREDENTIALS* credentials) {
  DWORD rc = 0;
  {
    Lock lock;
    const auto it = entryName ? g_phoneBook.find(entryName) : g_phoneBook.end();
    if (!credentials) {
      rc = kInvalidParameter;
    } else if (credentials->dwSize != corvane::kRasCredentialsSize) {
      rc = kInvalidSize;
    } else if (it == g_phoneBook.end()) {
      rc = kCannotFindEntry;
    } else {
      const Credentials& c = it->second.credentials;
      std::memset(credentials->szUserName, 0, sizeof credentials->szUserName);
      std::memset(credentials->szPassword, 0, sizeof credentials->szPassword);
      std::memset(credentials->szDomain, 0, sizeof credentials->szDomain);
      credentials->dwMask = it->second.hasCredentials ? c.mask : 0;
      std::memcpy(credentials->szUserName, c.user.data(), c.user.size());
      std::memcpy(credentials->szPassword, c.password.data(), c.password.size());
      std::memcpy(credentials->szDomain, c.domain.data(), c.domain.size());
    }
  }
  Log("RasGetCredentialsA\tphonebook=" + Text(phoneBook) + "\tentry=" + Text(entryName) + "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasDeleteEntryA(LPCSTR phoneBook, LPCSTR entryName) {
  DWORD rc = 0;
  {
    Lock lock;
    if (!entryName || g_phoneBook.erase(entryName) == 0) rc = kCannotFindEntry;
  }
  Log("RasDeleteEntryA\tphonebook=" + Text(phoneBook) + "\tentry=" + Text(entryName) + "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasDialA(void* extensions, LPCSTR phoneBook, RASDIALPARAMS* params, DWORD notifierType,
                      void* notifier, DWORD* handle) {
  const Scenario s = LoadScenario();
  CountAndLeak(s);
  DWORD rc = 0;
  std::shared_ptr<Connection> c;
  const std::string head = "RasDialA\textensions=" + std::string(extensions ? "set" : "(null)") +
                           "\tphonebook=" + Text(phoneBook) + "\tnotifier_type=" + Num(notifierType) +
                           "\tnotifier=" + (notifier ? "set" : "(null)");
  const std::string record = params ? Hex(params, std::min<DWORD>(params->dwSize, 1060)) : "";
  bool validSize = false;
  if (params) {
    for (DWORD size : kDialParamsSizes) validSize = validSize || params->dwSize == size;
  }
  if (!params || !handle || (notifier && notifierType != 0)) {
    rc = kInvalidParameter;
  } else if (!validSize) {
    rc = kInvalidSize;
  } else if (s.dialResult != 0) {
    rc = s.dialResult;
  } else {
    Lock lock;
    ForgetDropped();
    const std::string name = Field(params->szEntryName, sizeof params->szEntryName);
    const auto it = g_phoneBook.find(name);
    if (it == g_phoneBook.end()) {
      rc = kCannotFindEntry;
    } else {
      c = std::make_shared<Connection>();
      c->handle = g_nextHandle++;
      c->entryName = name;
      std::memcpy(&c->entry, it->second.record.data(), std::min(sizeof c->entry, it->second.record.size()));
      c->scenario = s;
      c->notifier = reinterpret_cast<DialFunc>(notifier);
      c->hangUpEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
      g_connections[c->handle] = c;
      // The handle is the caller's before the first report can come.
      *handle = c->handle;
    }
  }
  Log(head + "\tparams=" + record + "\tresult=" + Num(rc) + "\thandle=" + Num(c ? c->handle : 0));
  if (rc != 0) return rc;
  if (!c->notifier) return RunDial(c);  // a synchronous dial
  auto* arg = new std::shared_ptr<Connection>(c);
  HANDLE thread = CreateThread(nullptr, 0, DialThread, arg, 0, nullptr);
  if (!thread) {
    delete arg;
    return GetLastError();
  }
  if (g_lastDialThread) CloseHandle(g_lastDialThread);
  g_lastDialThread = thread;
  // The caller's thread is held while the dial reports (a slow return of the platform's call).
  if (s.dialReturnDelayMs != 0) Sleep(s.dialReturnDelayMs);
  return 0;
}

DWORD WINAPI RasHangUpA(DWORD handle) {
  DWORD rc = 0;
  std::shared_ptr<Connection> c;
  {
    Lock lock;
    c = Find(handle);
    // A line the substitute dropped is gone from the table; hanging it up still succeeds.
    if (!c) rc = g_dropped.erase(handle) ? 0 : kInvalidHandle;
  }
  if (c) {
    // A report under way on the dial thread ends first; none starts after this.
    ReportLock reporting(*c);
    Lock lock;
    if (c->hungUp) {
      rc = kInvalidHandle;
    } else {
      c->hungUp = true;
      if (c->hangUpEvent) SetEvent(c->hangUpEvent);
      g_connections.erase(handle);
    }
  }
  Log("RasHangUpA\thandle=" + Num(handle) + "\tresult=" + Num(rc) + "\tthread=" + Num(GetCurrentThreadId()));
  return rc;
}

DWORD WINAPI RasGetConnectionStatistics(DWORD handle, RAS_STATS* stats) {
  DWORD rc = 0;
  {
    Lock lock;
    const auto c = Find(handle);
    if (!stats) {
      rc = kInvalidParameter;
    } else if (stats->dwSize != corvane::kRasStatsSize) {
      rc = kInvalidSize;
    } else if (!c) {
      rc = kInvalidHandle;
    } else if (!Up(*c)) {
      rc = kNoConnection;
    } else {
      const uint64_t ms = GetTickCount() - c->connectedAt;
      std::memset(stats, 0, sizeof *stats);
      stats->dwSize = corvane::kRasStatsSize;
      stats->dwBytesXmited = static_cast<DWORD>(ms * c->scenario.txRate / 1000);
      stats->dwBytesRcved = static_cast<DWORD>(ms * c->scenario.rxRate / 1000);
      stats->dwFramesXmited = stats->dwBytesXmited / 1400;
      stats->dwFramesRcved = stats->dwBytesRcved / 1400;
      stats->dwBps = 100000000;
      stats->dwConnectDuration = static_cast<DWORD>(ms);
    }
  }
  Log("RasGetConnectionStatistics\thandle=" + Num(handle) + "\tsize=" + (stats ? Num(stats->dwSize) : "(null)") +
      "\tresult=" + Num(rc) + (rc == 0 ? "\tsent=" + Num(stats->dwBytesXmited) + "\treceived=" +
                                             Num(stats->dwBytesRcved) + "\tduration=" + Num(stats->dwConnectDuration)
                                       : ""));
  return rc;
}

DWORD WINAPI RasGetProjectionInfoA(DWORD handle, DWORD projection, void* buffer, DWORD* size) {
  DWORD rc = 0;
  {
    Lock lock;
    const auto c = Find(handle);
    auto* ip = static_cast<RASPPPIP*>(buffer);
    if (!size || !buffer) {
      rc = kInvalidParameter;
    } else if (!c) {
      rc = kInvalidHandle;
    } else if (projection != corvane::RASP_PppIp) {
      rc = kProtocolNotConfigured;
    } else if (*size < corvane::kRasPppIpSize) {
      *size = corvane::kRasPppIpSize;
      rc = kBufferTooSmall;
    } else if (ip->dwSize != corvane::kRasPppIpSize) {
      rc = kInvalidSize;
    } else if (!Up(*c)) {
      rc = kProjectionNotComplete;
    } else {
      std::memset(ip, 0, sizeof *ip);
      ip->dwSize = corvane::kRasPppIpSize;
      std::memcpy(ip->szIpAddress, c->scenario.tunnelIp.data(),
                  std::min(c->scenario.tunnelIp.size(), sizeof ip->szIpAddress - 1));
      std::memcpy(ip->szServerIpAddress, c->scenario.serverIp.data(),
                  std::min(c->scenario.serverIp.size(), sizeof ip->szServerIpAddress - 1));
    }
  }
  Log("RasGetProjectionInfoA\thandle=" + Num(handle) + "\tprojection=" + Num(projection) +
      "\tsize=" + (size ? Num(*size) : "(null)") + "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasGetConnectStatusA(DWORD handle, RASCONNSTATUS* status) {
  DWORD rc = 0;
  {
    Lock lock;
    const auto c = Find(handle);
    if (!status) {
      rc = kInvalidParameter;
    } else if (status->dwSize != corvane::kRasConnStatusSize) {
      rc = kInvalidSize;
    } else if (!c) {
      rc = kInvalidHandle;
    } else {
      std::memset(status, 0, sizeof *status);
      status->dwSize = corvane::kRasConnStatusSize;
      const bool dropped = Dropped(*c);
      status->rasconnstate = dropped ? corvane::RASCS_Disconnected : c->state;
      status->dwError = dropped ? 628 : c->error;
      std::memcpy(status->szDeviceType, c->entry.szDeviceType, sizeof status->szDeviceType - 1);
      std::memcpy(status->szDeviceName, c->entry.szDeviceName, sizeof status->szDeviceName - 1);
    }
  }
  Log("RasGetConnectStatusA\thandle=" + Num(handle) + "\tresult=" + Num(rc));
  return rc;
}

DWORD WINAPI RasEnumConnectionsA(RASCONN* buffer, DWORD* bytes, DWORD* count) {
  DWORD rc = 0;
  DWORD listed = 0;
  {
    Lock lock;
    std::vector<std::shared_ptr<Connection>> open;
    for (const auto& [h, c] : g_connections) {
      if (!c->hungUp && !Dropped(*c) && c->error == 0) open.push_back(c);
    }
    listed = static_cast<DWORD>(open.size());
    if (!bytes || !count || !buffer) {
      rc = kInvalidParameter;
    } else if (buffer->dwSize != corvane::kRasConnSize) {
      rc = kInvalidSize;
    } else if (*bytes < listed * corvane::kRasConnSize) {
      *bytes = listed * corvane::kRasConnSize;
      *count = listed;
      rc = kBufferTooSmall;
    } else {
      for (DWORD i = 0; i < listed; ++i) {
        RASCONN& r = buffer[i];
        std::memset(&r, 0, sizeof r);
        r.dwSize = corvane::kRasConnSize;
        r.hrasconn = open[i]->handle;
        std::memcpy(r.szEntryName, open[i]->entryName.data(),
                    std::min(open[i]->entryName.size(), sizeof r.szEntryName - 1));
        std::memcpy(r.szDeviceType, open[i]->entry.szDeviceType, sizeof r.szDeviceType - 1);
        std::memcpy(r.szDeviceName, open[i]->entry.szDeviceName, sizeof r.szDeviceName - 1);
      }
      *bytes = listed * corvane::kRasConnSize;
      *count = listed;
    }
  }
  Log("RasEnumConnectionsA\tbytes=" + (bytes ? Num(*bytes) : "(null)") + "\tcount=" + Num(listed) +
      "\tresult=" + Num(rc));
  return rc;
}

}  // extern "C"
