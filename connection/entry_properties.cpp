// The texts of the diagnostic display of the stored entry.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "connection/dial_function.h"

namespace corvane::DialFunction {

namespace {

enum class Kind { Dword, Guid, FirstByte };

struct Field {
  const char* name;
  size_t offset;
  Kind kind;
};

#define CORVANE_FIELD(name, kind) {#name, offsetof(RASENTRY, name), Kind::kind}
constexpr Field kFields[] = {
    CORVANE_FIELD(dwSize, Dword),
    CORVANE_FIELD(dwfOptions, Dword),
    CORVANE_FIELD(dwCountryID, Dword),
    CORVANE_FIELD(dwCountryCode, Dword),
    CORVANE_FIELD(szAreaCode, FirstByte),
    CORVANE_FIELD(szLocalPhoneNumber, FirstByte),
    CORVANE_FIELD(dwAlternateOffset, Dword),
    CORVANE_FIELD(ipaddr, FirstByte),
    CORVANE_FIELD(ipaddrDns, FirstByte),
    CORVANE_FIELD(ipaddrDnsAlt, FirstByte),
    CORVANE_FIELD(ipaddrWins, FirstByte),
    CORVANE_FIELD(ipaddrWinsAlt, FirstByte),
    CORVANE_FIELD(dwFrameSize, Dword),
    CORVANE_FIELD(dwfNetProtocols, Dword),
    CORVANE_FIELD(dwFramingProtocol, Dword),
    CORVANE_FIELD(szScript, FirstByte),
    CORVANE_FIELD(szAutodialDll, FirstByte),
    CORVANE_FIELD(szAutodialFunc, FirstByte),
    CORVANE_FIELD(szDeviceType, FirstByte),
    CORVANE_FIELD(szDeviceName, FirstByte),
    CORVANE_FIELD(szX25PadType, FirstByte),
    CORVANE_FIELD(szX25Address, FirstByte),
    CORVANE_FIELD(szX25Facilities, FirstByte),
    CORVANE_FIELD(szX25UserData, FirstByte),
    CORVANE_FIELD(dwChannels, Dword),
    CORVANE_FIELD(dwReserved1, Dword),
    CORVANE_FIELD(dwReserved2, Dword),
    CORVANE_FIELD(dwSubEntries, Dword),
    CORVANE_FIELD(dwDialMode, Dword),
    CORVANE_FIELD(dwDialExtraPercent, Dword),
    CORVANE_FIELD(dwDialExtraSampleSeconds, Dword),
    CORVANE_FIELD(dwHangUpExtraPercent, Dword),
    CORVANE_FIELD(dwHangUpExtraSampleSeconds, Dword),
    CORVANE_FIELD(dwIdleDisconnectSeconds, Dword),
    CORVANE_FIELD(dwType, Dword),
    CORVANE_FIELD(dwEncryptionType, Dword),
    CORVANE_FIELD(dwCustomAuthKey, Dword),
    CORVANE_FIELD(guidId, Guid),
    CORVANE_FIELD(szCustomDialDll, FirstByte),
    CORVANE_FIELD(dwVpnStrategy, Dword),
    CORVANE_FIELD(dwfOptions2, Dword),
    CORVANE_FIELD(dwfOptions3, Dword),
    CORVANE_FIELD(szDnsSuffix, FirstByte),
    CORVANE_FIELD(dwTcpWindowSize, Dword),
    CORVANE_FIELD(szPrerequisitePbk, FirstByte),
    CORVANE_FIELD(szPrerequisiteEntry, FirstByte),
    CORVANE_FIELD(dwRedialCount, Dword),
    CORVANE_FIELD(dwRedialPause, Dword),
};
#undef CORVANE_FIELD

// Alphabetical by field name, letters compared without regard to case.
bool NameBefore(const Field& a, const Field& b) {
  return std::lexicographical_compare(
      a.name, a.name + std::strlen(a.name), b.name, b.name + std::strlen(b.name), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
      });
}

uint32_t ValueOf(const RASENTRY& entry, const Field& field) {
  const auto* base = reinterpret_cast<const unsigned char*>(&entry) + field.offset;
  if (field.kind == Kind::FirstByte) return *base;
  uint32_t value = 0;  // a 32-bit field, or the first 32 bits of the GUID
  std::memcpy(&value, base, sizeof value);
  return value;
}

}  // namespace

std::vector<std::string> EntryPropertyTexts(uint32_t status, const RASENTRY& entry) {
  std::vector<Field> fields(std::begin(kFields), std::end(kFields));
  std::sort(fields.begin(), fields.end(), NameBefore);
  std::vector<std::string> texts;
  texts.reserve(fields.size() + 1);
  texts.push_back("状态：" + std::to_string(status));
  for (const Field& f : fields) texts.push_back(std::string(f.name) + "：" + std::to_string(ValueOf(entry, f)));
  return texts;
}

}  // namespace corvane::DialFunction
