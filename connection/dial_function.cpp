#include "connection/dial_function.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>

#include "base/ansi.h"
#include "base/sleep.h"
#include "connection/dial_texts.h"
#include "connection/ras_api.h"

namespace corvane::DialFunction {

int32_t lngRasResult = 0;

namespace {

// The ANSI bytes of a UTF-8 text, cut to at most `limit` bytes after a whole character: a
// double-byte character that does not fit goes whole, never leaving its first byte behind.
std::string AnsiWithin(const std::string& utf8, size_t limit) {
  std::string ansi = ToAnsi(utf8);
  if (ansi.size() <= limit) return ansi;
  size_t bytes = 0;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const size_t sequence = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const size_t length = std::min(utf8.size() - i, sequence);
    const size_t width = ToAnsi(std::string_view(utf8).substr(i, length)).size();
    if (bytes + width > limit) break;
    bytes += width;
    i += length;
  }
  ansi.resize(bytes);
  return ansi;
}

// Puts a UTF-8 text into a fixed ANSI field of a zero-filled record, cut so that the last byte
// of the field stays the terminating zero.
template <size_t N>
void PutText(char (&field)[N], const std::string& utf8) {
  const std::string ansi = AnsiWithin(utf8, N - 1);
  CopyBytes(std::span<char>(field, N - 1), std::span<const char>(ansi.data(), ansi.size()));
}

RASIPADDR Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { return RASIPADDR{a, b, c, d}; }

void DefaultWait(uint32_t milliseconds) { SleepAtLeast(milliseconds); }

std::atomic<WaitFunction> g_wait{DefaultWait};

// What a dial error does to the session's values, whether the service reported it or RasDialA
// gave it at once: the entry goes, the text of the code is the status, the dial is over, and the
// connection (if there is one) is hung up.
void EndFailedDial(uint32_t error) {
  SessionContext& s = Session();
  (void)Ras().DeleteEntry(kEntryName);
  s.bDialing.store(0);
  s.strDialState.Set(ErrorText(error));
  s.bDialing.store(0);
  if (const RasConnHandle h = s.hRasConn.load(); h != 0) (void)Ras().HangUp(h);
}

RasConnHandle Dial(const RASDIALPARAMS& params) {
  SessionContext& s = Session();
  // hRasConn is the handle variable: the service writes the new handle before it reports.
  s.hRasConn.store(0);
  const uint32_t rc = Ras().Dial(params, &DialProgress, &s.hRasConn);
  // A dial that fails at once (the service stopped, the entry missing) reports nothing: it is told
  // like an error report, without the service's one-second pause.
  if (rc != 0) EndFailedDial(rc);
  return s.hRasConn.load();
}

}  // namespace

RASENTRY BuildVpnEntry(int32_t osVersion, const std::string& lineFile, const std::string& deviceType,
                       const std::string& phoneNumber, int16_t vpnStrategy) {
  RASENTRY e;
  std::memset(&e, 0, sizeof e);
  const bool longForm = osVersion != 0;
  e.dwSize = longForm ? kRasEntrySizeLong : kRasEntrySizeShort;
  const uint32_t common = RASEO_SpecificNameServers | RASEO_SwCompression | RASEO_SecureLocalFiles |
                          RASEO_RequirePAP | RASEO_Custom;
  e.dwfOptions = (osVersion < 3) ? (common | RASEO_RemoteDefaultGateway) : common;
  e.dwCountryID = 86;
  e.dwCountryCode = 86;
  e.dwfNetProtocols = RASNP_Ip;
  e.dwFramingProtocol = RASFP_Ppp;
  e.dwDialMode = RASEDM_DialAll;
  e.dwDialExtraPercent = 75;
  e.dwDialExtraSampleSeconds = 120;
  e.dwHangUpExtraPercent = 10;
  e.dwHangUpExtraSampleSeconds = 120;
  e.dwType = RASET_Vpn;
  e.dwEncryptionType = ET_Optional;
  // Widened with its sign, as a 16-bit value going into a 32-bit field.
  e.dwVpnStrategy = static_cast<uint32_t>(static_cast<int32_t>(vpnStrategy));
  if (longForm) {
    e.dwfOptions2 = RASEO2_SecureFileAndPrint | RASEO2_DontNegotiateMultilink;
    e.dwRedialCount = 3;
    e.dwRedialPause = 60;
  }
  PutText(e.szLocalPhoneNumber, phoneNumber);
  PutText(e.szDeviceName, kVpnDeviceName);
  PutText(e.szDeviceType, deviceType);
  if (lineFile == kLineTelecomRanges) {
    e.ipaddrDns = Address(202, 96, 209, 133);
    e.ipaddrDnsAlt = Address(202, 106, 196, 115);
  } else if (lineFile == kLineUnicomRanges) {
    e.ipaddrDns = Address(202, 106, 196, 115);
    e.ipaddrDnsAlt = Address(202, 96, 209, 133);
  } else if (lineFile == kLineAll) {
    e.ipaddrDns = Address(8, 8, 8, 8);
  }
  return e;
}

RASCREDENTIALS BuildCredentials(const std::string& userName, const std::string& password) {
  RASCREDENTIALS c;
  std::memset(&c, 0, sizeof c);
  c.dwSize = kRasCredentialsSize;
  c.dwMask = RASCM_UserName | RASCM_Password | RASCM_DefaultCreds;
  PutText(c.szUserName, userName);
  PutText(c.szPassword, password);
  return c;
}

bool CreateVpnEntry(const std::string& deviceType, const std::string& entryName, const std::string& userName,
                    const std::string& password, const std::string& phoneNumber, int16_t vpnStrategy) {
  const SessionContext& s = Session();
  const RASENTRY entry = BuildVpnEntry(s.intOSVersion, s.strLineFile, deviceType, phoneNumber, vpnStrategy);
  const RASCREDENTIALS credentials = BuildCredentials(userName, password);
  const std::string name = ToAnsi(entryName);
  if (Ras().SetEntryProperties(name, &entry, entry.dwSize) != 0) return false;
  return Ras().SetCredentials(name, credentials, false) == 0;
}

void CopyBytes(std::span<char> destination, std::span<const char> source) {
  const size_t n = std::min(destination.size(), source.size());
  std::copy_n(source.begin(), n, destination.begin());
}

RASDIALPARAMS BuildDialParams(const std::string& entryName, const std::string& userName,
                              const std::string& password, const std::string& domain) {
  RASDIALPARAMS p;
  std::memset(&p, 0, sizeof p);
  p.dwSize = kRasDialParamsSize;
  PutText(p.szEntryName, entryName);
  PutText(p.szUserName, userName);
  PutText(p.szPassword, password);
  PutText(p.szDomain, domain);
  return p;
}

RasConnHandle DialEntry(const std::string& entryName, const std::string& userName, const std::string& password,
                        const std::string& /*phoneNumber*/, const std::string& /*domain*/) {
  return Dial(BuildDialParams(entryName, userName, password, ""));
}

RasConnHandle DialEntryWithDomain(const std::string& entryName, const std::string& userName,
                                  const std::string& password, const std::string& /*phoneNumber*/,
                                  const std::string& domain) {
  // A handle variable of its own: the session's hRasConn stays the connect command's.
  std::atomic<RasConnHandle> handle{0};
  (void)Ras().Dial(BuildDialParams(entryName, userName, password, domain), &DialProgress, &handle);
  return handle.load();
}

void SetErrorWait(WaitFunction wait) { g_wait.store(wait ? wait : DefaultWait); }

void DialProgress(uint32_t /*unMsg*/, uint32_t rasconnstate, uint32_t dwError) {
  SessionContext& s = Session();
  if (const auto text = ProgressText(rasconnstate)) {
    s.strDialState.Set(text->text);
    if (text->restartsCount) s.intDialSeconds.store(0);
  }
  if (rasconnstate == RASCS_Connected) {
    // bDialing to 0 and bConnectDone to 1 in one change (unless bConnectDone is 1 already): no
    // reader finds the dial idle in between, nor bConnectDone at 1 while bDialing is still 1.
    (void)s.dialFlags.ReportConnected();
  }
  if (dwError == 0) return;

  (void)Ras().DeleteEntry(kEntryName);
  s.bDialing.store(0);
  s.strDialState.Set(ErrorText(dwError));
  s.bDialing.store(0);
  (void)Ras().HangUp(s.hRasConn.load());
  g_wait.load()(1000);
}

int32_t GetConnectState() {
  RASCONNSTATUS status;
  std::memset(&status, 0, sizeof status);
  status.dwSize = kRasConnStatusSize;
  if (Ras().GetConnectStatus(Session().hRasConn.load(), &status) != 0) return -1;
  return static_cast<int32_t>(status.rasconnstate);
}

std::string ByteArrayToText(std::span<const char> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), '\0');
  return std::string(bytes.begin(), end);
}

int32_t ListConnections(std::vector<RASCONN>& connections) {
  connections.assign(1, RASCONN{});
  connections[0].dwSize = kRasConnSize;
  uint32_t bytes = kRasConnSize;
  uint32_t count = 0;
  uint32_t rc = Ras().EnumConnections(connections.data(), &bytes, &count);
  if (count > 0) {
    connections.assign(count, RASCONN{});
    connections[0].dwSize = kRasConnSize;
    bytes = count * kRasConnSize;
    rc = Ras().EnumConnections(connections.data(), &bytes, &count);
  }
  if (rc != 0) return -1;
  return static_cast<int32_t>(count);
}

void HangUpEntryConnections() {
  constexpr uint32_t kSlots = 256;
  std::vector<RASCONN> connections(kSlots, RASCONN{});
  connections[0].dwSize = kRasConnSize;
  uint32_t bytes = kSlots * kRasConnSize;
  uint32_t count = 0;
  lngRasResult = static_cast<int32_t>(Ras().EnumConnections(connections.data(), &bytes, &count));
  if (lngRasResult != 0) return;
  count = std::min(count, kSlots);
  for (uint32_t i = 0; i < count; ++i) {
    const RASCONN& c = connections[i];
    const std::string name = ByteArrayToText(std::span<const char>(c.szEntryName, sizeof c.szEntryName));
    if (name.find(kEntryName) != std::string::npos) {
      lngRasResult = static_cast<int32_t>(Ras().HangUp(c.hrasconn));
    }
  }
}

}  // namespace corvane::DialFunction
