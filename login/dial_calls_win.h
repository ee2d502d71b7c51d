// The connection engine's calls of the login window, kept apart so that the window's files need not see the
// dial-up records.
#pragma once

#include <cstdint>
#include <string>

namespace corvane::form1 {

// Writes the entry "qvlx" (CreateVpnEntry with the device type "VPN"); false when it failed.
[[nodiscard]] bool WriteEntry(const std::string& user, const std::string& password, const std::string& server,
                              int16_t strategy);
// Dials "qvlx" asynchronously; the handle goes to hRasConn.
void DialQvlx(const std::string& user, const std::string& password);
// Hangs up hRasConn.
void HangUpDial();
// Deletes the entry "qvlx" from the default phone book (the result is not looked at).
void DeleteEntry();
// The operating-system version code (GetOSVersionCode), stored in intOSVersion.
int32_t StoreOsVersionCode();

}  // namespace corvane::form1
