// The dial-up networking records in the ANSI forms of the 32-bit program, with the sizes the
// client passes. Our own definitions: the toolchain's headers give newer, longer forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "connection/ras_stats.h"

namespace corvane {

// Field widths, terminator included.
inline constexpr size_t kRasEntryNameLen = 257;    // RAS_MaxEntryName + 1
inline constexpr size_t kRasPhoneNumberLen = 129;  // RAS_MaxPhoneNumber + 1
inline constexpr size_t kRasAreaCodeLen = 11;
inline constexpr size_t kRasDeviceTypeLen = 17;
inline constexpr size_t kRasDeviceNameLen = 129;
inline constexpr size_t kRasPadTypeLen = 33;
inline constexpr size_t kRasX25Len = 201;
inline constexpr size_t kRasPathLen = 260;  // MAX_PATH
inline constexpr size_t kRasDnsSuffixLen = 256;
inline constexpr size_t kRasUserNameLen = 257;  // UNLEN + 1
inline constexpr size_t kRasPasswordLen = 257;  // PWLEN + 1
inline constexpr size_t kRasDomainLen = 16;     // DNLEN + 1
inline constexpr size_t kRasIpAddressLen = 16;  // RAS_MaxIpAddress + 1

struct RASIPADDR {
  uint8_t a, b, c, d;
};
static_assert(sizeof(RASIPADDR) == 4);

struct RasGuid {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
static_assert(sizeof(RasGuid) == 16 && alignof(RasGuid) == 4);

// RASENTRYA, longest form used (2884 bytes, ends with dwRedialPause). The 2088-byte form is the
// same record cut after dwVpnStrategy.
struct RASENTRY {
  uint32_t dwSize;
  uint32_t dwfOptions;
  uint32_t dwCountryID;
  uint32_t dwCountryCode;
  char szAreaCode[kRasAreaCodeLen];
  char szLocalPhoneNumber[kRasPhoneNumberLen];
  uint32_t dwAlternateOffset;
  RASIPADDR ipaddr;
  RASIPADDR ipaddrDns;
  RASIPADDR ipaddrDnsAlt;
  RASIPADDR ipaddrWins;
  RASIPADDR ipaddrWinsAlt;
  uint32_t dwFrameSize;
  uint32_t dwfNetProtocols;
  uint32_t dwFramingProtocol;
  char szScript[kRasPathLen];
  char szAutodialDll[kRasPathLen];
  char szAutodialFunc[kRasPathLen];
  char szDeviceType[kRasDeviceTypeLen];
  char szDeviceName[kRasDeviceNameLen];
  char szX25PadType[kRasPadTypeLen];
  char szX25Address[kRasX25Len];
  char szX25Facilities[kRasX25Len];
  char szX25UserData[kRasX25Len];
  uint32_t dwChannels;
  uint32_t dwReserved1;
  uint32_t dwReserved2;
  uint32_t dwSubEntries;
  uint32_t dwDialMode;
  uint32_t dwDialExtraPercent;
  uint32_t dwDialExtraSampleSeconds;
  uint32_t dwHangUpExtraPercent;
  uint32_t dwHangUpExtraSampleSeconds;
  uint32_t dwIdleDisconnectSeconds;
  uint32_t dwType;
  uint32_t dwEncryptionType;
  uint32_t dwCustomAuthKey;
  RasGuid guidId;
  char szCustomDialDll[kRasPathLen];
  uint32_t dwVpnStrategy;
  // --- end of the 2088-byte form ---
  uint32_t dwfOptions2;
  uint32_t dwfOptions3;
  char szDnsSuffix[kRasDnsSuffixLen];
  uint32_t dwTcpWindowSize;
  char szPrerequisitePbk[kRasPathLen];
  char szPrerequisiteEntry[kRasEntryNameLen];
  uint32_t dwRedialCount;
  uint32_t dwRedialPause;
};
inline constexpr uint32_t kRasEntrySizeShort = 2088;
inline constexpr uint32_t kRasEntrySizeLong = 2884;
static_assert(sizeof(RASENTRY) == kRasEntrySizeLong);
static_assert(offsetof(RASENTRY, dwfOptions2) == kRasEntrySizeShort);
static_assert(offsetof(RASENTRY, szAreaCode) == 16);
static_assert(offsetof(RASENTRY, szLocalPhoneNumber) == 27);
static_assert(offsetof(RASENTRY, dwAlternateOffset) == 156);
static_assert(offsetof(RASENTRY, ipaddrDns) == 164);
static_assert(offsetof(RASENTRY, ipaddrDnsAlt) == 168);
static_assert(offsetof(RASENTRY, dwfNetProtocols) == 184);
static_assert(offsetof(RASENTRY, dwFramingProtocol) == 188);
static_assert(offsetof(RASENTRY, szDeviceType) == 972);
static_assert(offsetof(RASENTRY, szDeviceName) == 989);
static_assert(offsetof(RASENTRY, dwChannels) == 1756);
static_assert(offsetof(RASENTRY, dwDialMode) == 1772);
static_assert(offsetof(RASENTRY, dwType) == 1796);
static_assert(offsetof(RASENTRY, dwEncryptionType) == 1800);
static_assert(offsetof(RASENTRY, guidId) == 1808);
static_assert(offsetof(RASENTRY, dwVpnStrategy) == 2084);
static_assert(offsetof(RASENTRY, dwRedialCount) == 2876);
static_assert(offsetof(RASENTRY, dwRedialPause) == 2880);

// RASCREDENTIALSA.
struct RASCREDENTIALS {
  uint32_t dwSize;
  uint32_t dwMask;
  char szUserName[kRasUserNameLen];
  char szPassword[kRasPasswordLen];
  char szDomain[kRasDomainLen];
};
inline constexpr uint32_t kRasCredentialsSize = 540;
static_assert(sizeof(RASCREDENTIALS) == kRasCredentialsSize);
static_assert(offsetof(RASCREDENTIALS, szUserName) == 8);
static_assert(offsetof(RASCREDENTIALS, szPassword) == 265);
static_assert(offsetof(RASCREDENTIALS, szDomain) == 522);

// RASDIALPARAMSA, the form without dwSubEntry and dwCallbackId.
struct RASDIALPARAMS {
  uint32_t dwSize;
  char szEntryName[kRasEntryNameLen];
  char szPhoneNumber[kRasPhoneNumberLen];
  char szCallbackNumber[kRasPhoneNumberLen];
  char szUserName[kRasUserNameLen];
  char szPassword[kRasPasswordLen];
  char szDomain[kRasDomainLen];
};
inline constexpr uint32_t kRasDialParamsSize = 1052;
static_assert(sizeof(RASDIALPARAMS) == kRasDialParamsSize);
static_assert(offsetof(RASDIALPARAMS, szEntryName) == 4);
static_assert(offsetof(RASDIALPARAMS, szPhoneNumber) == 261);
static_assert(offsetof(RASDIALPARAMS, szCallbackNumber) == 390);
static_assert(offsetof(RASDIALPARAMS, szUserName) == 519);
static_assert(offsetof(RASDIALPARAMS, szPassword) == 776);
static_assert(offsetof(RASDIALPARAMS, szDomain) == 1033);

// RASCONNSTATUSA, the form without szPhoneNumber.
struct RASCONNSTATUS {
  uint32_t dwSize;
  uint32_t rasconnstate;
  uint32_t dwError;
  char szDeviceType[kRasDeviceTypeLen];
  char szDeviceName[kRasDeviceNameLen];
};
inline constexpr uint32_t kRasConnStatusSize = 160;
static_assert(sizeof(RASCONNSTATUS) == kRasConnStatusSize);
static_assert(offsetof(RASCONNSTATUS, szDeviceType) == 12);
static_assert(offsetof(RASCONNSTATUS, szDeviceName) == 29);

// RASCONNA, the form of 412 bytes. hrasconn is a 32-bit handle.
struct RASCONN {
  uint32_t dwSize;
  uint32_t hrasconn;
  char szEntryName[kRasEntryNameLen];
  char szDeviceType[kRasDeviceTypeLen];
  char szDeviceName[kRasDeviceNameLen];
};
inline constexpr uint32_t kRasConnSize = 412;
static_assert(sizeof(RASCONN) == kRasConnSize);
static_assert(offsetof(RASCONN, hrasconn) == 4);
static_assert(offsetof(RASCONN, szEntryName) == 8);
static_assert(offsetof(RASCONN, szDeviceType) == 265);
static_assert(offsetof(RASCONN, szDeviceName) == 282);

// RASPPPIPA, the form of 40 bytes.
struct RASPPPIP {
  uint32_t dwSize;
  uint32_t dwError;
  char szIpAddress[kRasIpAddressLen];
  char szServerIpAddress[kRasIpAddressLen];
};
inline constexpr uint32_t kRasPppIpSize = 40;
static_assert(sizeof(RASPPPIP) == kRasPppIpSize);
static_assert(offsetof(RASPPPIP, szIpAddress) == 8);
static_assert(offsetof(RASPPPIP, szServerIpAddress) == 24);

// OSVERSIONINFOEXA.
struct OSVERSIONINFOEX {
  uint32_t dwOSVersionInfoSize;
  uint32_t dwMajorVersion;
  uint32_t dwMinorVersion;
  uint32_t dwBuildNumber;
  uint32_t dwPlatformId;
  char szCSDVersion[128];
  uint16_t wServicePackMajor;
  uint16_t wServicePackMinor;
  uint16_t wSuiteMask;
  uint8_t wProductType;
  uint8_t wReserved;
};
inline constexpr uint32_t kOsVersionInfoExSize = 156;
static_assert(sizeof(OSVERSIONINFOEX) == kOsVersionInfoExSize);
static_assert(offsetof(OSVERSIONINFOEX, dwPlatformId) == 16);
static_assert(offsetof(OSVERSIONINFOEX, wServicePackMajor) == 148);

// Dial states (RASCONNSTATE) the client names.
inline constexpr uint32_t RASCS_OpenPort = 0;
inline constexpr uint32_t RASCS_PortOpened = 1;
inline constexpr uint32_t RASCS_ConnectDevice = 2;
inline constexpr uint32_t RASCS_DeviceConnected = 3;
inline constexpr uint32_t RASCS_AllDevicesConnected = 4;
inline constexpr uint32_t RASCS_Authenticate = 5;
inline constexpr uint32_t RASCS_Authenticated = 14;
inline constexpr uint32_t RASCS_PasswordExpired = 4099;
inline constexpr uint32_t RASCS_Connected = 8192;
inline constexpr uint32_t RASCS_Disconnected = 8193;

// Entry options and values.
inline constexpr uint32_t RASEO_SpecificNameServers = 0x4;
inline constexpr uint32_t RASEO_RemoteDefaultGateway = 0x10;
inline constexpr uint32_t RASEO_SwCompression = 0x200;
inline constexpr uint32_t RASEO_SecureLocalFiles = 0x10000;
inline constexpr uint32_t RASEO_RequirePAP = 0x40000;
inline constexpr uint32_t RASEO_Custom = 0x100000;
inline constexpr uint32_t RASEO2_SecureFileAndPrint = 0x1;
inline constexpr uint32_t RASEO2_DontNegotiateMultilink = 0x4;
inline constexpr uint32_t RASNP_Ip = 4;
inline constexpr uint32_t RASFP_Ppp = 1;
inline constexpr uint32_t RASEDM_DialAll = 1;
inline constexpr uint32_t RASET_Vpn = 2;
inline constexpr uint32_t ET_Optional = 3;
inline constexpr uint32_t VS_PptpOnly = 1;
inline constexpr uint32_t VS_PptpFirst = 2;
inline constexpr uint32_t VS_L2tpFirst = 4;
inline constexpr uint32_t RASCM_UserName = 0x1;
inline constexpr uint32_t RASCM_Password = 0x2;
inline constexpr uint32_t RASCM_DefaultCreds = 0x8;
inline constexpr uint32_t RASP_PppIp = 0x8021;

// Dial-up error codes the client's code or the substitute service uses.
inline constexpr uint32_t kRasErrorBufferTooSmall = 603;
inline constexpr uint32_t kRasErrorCannotFindPhonebookEntry = 623;
inline constexpr uint32_t kRasErrorInvalidSize = 632;
inline constexpr uint32_t kRasErrorProjectionNotComplete = 730;
inline constexpr uint32_t kErrorInvalidHandle = 6;
inline constexpr uint32_t kErrorInvalidParameter = 87;

}  // namespace corvane
