// The dial-up operations of the client: the VPN phone-book entry, the asynchronous dial with its
// progress notifier, and the utilities around them. All go through Ras() (connection/ras_api.h)
// and use the session context.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "connection/ras_records.h"
#include "connection/session_context.h"

namespace corvane::DialFunction {

// The name of the client's one phone-book entry.
inline constexpr const char* kEntryName = "qvlx";
// The device name every entry gets.
inline constexpr const char* kVpnDeviceName = "WAN 微型端口 (PPTP)";

// --- the phone-book entry ---

// The entry record for a version code and line selector, filled but not yet written. Texts are
// UTF-8 and go in as ANSI bytes; a text longer than its field loses its tail so that the
// terminating zero always fits, cut after a whole character.
[[nodiscard]] RASENTRY BuildVpnEntry(int32_t osVersion, const std::string& lineFile, const std::string& deviceType,
                                     const std::string& phoneNumber, int16_t vpnStrategy);
[[nodiscard]] RASCREDENTIALS BuildCredentials(const std::string& userName, const std::string& password);

// Writes the entry and its credentials for intOSVersion and strLineFile of the session context.
// True only when both writes succeeded; the credentials are not written when the entry fails.
[[nodiscard]] bool CreateVpnEntry(const std::string& deviceType, const std::string& entryName,
                                  const std::string& userName, const std::string& password,
                                  const std::string& phoneNumber, int16_t vpnStrategy);

// --- the dial ---

// Copies source[i] to destination[i] until the source ends or the destination is full; adds no
// terminator and leaves the rest of the destination alone.
void CopyBytes(std::span<char> destination, std::span<const char> source);

// The dial parameters DialEntry passes (the texts cut so that their terminator fits).
[[nodiscard]] RASDIALPARAMS BuildDialParams(const std::string& entryName, const std::string& userName,
                                            const std::string& password, const std::string& domain);

// Starts the asynchronous dial of `entryName` with DialProgress as notifier and returns the new
// connection's handle. The handle variable is hRasConn of the session context itself: the service
// writes the new handle there before it can report, so the notifier never sees the handle of an
// earlier dial. When RasDialA itself fails, that is told like an error report (the entry deleted,
// the code's text in strDialState, bDialing 0, a handle it gave hung up), without the pause.
// phoneNumber and domain are not used.
[[nodiscard]] RasConnHandle DialEntry(const std::string& entryName, const std::string& userName,
                                      const std::string& password, const std::string& phoneNumber,
                                      const std::string& domain);
// The same dial, with `domain` in szDomain, into a handle variable of its own: hRasConn is left
// as it is.
[[nodiscard]] RasConnHandle DialEntryWithDomain(const std::string& entryName, const std::string& userName,
                                                const std::string& password, const std::string& phoneNumber,
                                                const std::string& domain);

// The progress notifier (RasDialFunc). Called by the dial-up service, on its own thread.
void DialProgress(uint32_t unMsg, uint32_t rasconnstate, uint32_t dwError);

// How the notifier waits its one second after a dial error (the platform's Sleep in the program).
using WaitFunction = void (*)(uint32_t milliseconds);
void SetErrorWait(WaitFunction wait);

// --- utilities ---

// The state of hRasConn's connection, or -1 when the service does not answer with 0.
[[nodiscard]] int32_t GetConnectState();
// One character per byte up to the first zero byte or the end.
[[nodiscard]] std::string ByteArrayToText(std::span<const char> bytes);
// Lists the open connections into `connections` (re-dimensioned); the count, or -1.
[[nodiscard]] int32_t ListConnections(std::vector<RASCONN>& connections);
// Hangs up every open connection whose entry name contains "qvlx" (case-sensitive).
void HangUpEntryConnections();
// Return code of the last enumeration or hang-up of HangUpEntryConnections.
extern int32_t lngRasResult;

// The message-box texts of ShowEntryProperties for a read's return code and the record read:
// the status first, then one per field of the 2884-byte form, by field name alphabetically.
[[nodiscard]] std::vector<std::string> EntryPropertyTexts(uint32_t status, const RASENTRY& entry);
// Reads the entry "qvlx" (2884-byte form) and shows its fields in message boxes. Windows only.
void ShowEntryProperties();

}  // namespace corvane::DialFunction
