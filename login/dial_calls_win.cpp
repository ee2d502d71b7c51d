#include "login/dial_calls_win.h"

#include "connection/dial_function.h"
#include "connection/get_os_version.h"
#include "connection/ras_api.h"
#include "connection/session_context.h"

namespace corvane::form1 {

bool WriteEntry(const std::string& user, const std::string& password, const std::string& server, int16_t strategy) {
  return DialFunction::CreateVpnEntry("VPN", DialFunction::kEntryName, user, password, server, strategy);
}

void DialQvlx(const std::string& user, const std::string& password) {
  SessionContext& s = Session();
  s.hRasConn.store(DialFunction::DialEntry(DialFunction::kEntryName, user, password, "", ""));
}

void HangUpDial() { (void)HangUpConnection(Session().hRasConn.load()); }

void DeleteEntry() { (void)DeleteDialEntry(DialFunction::kEntryName); }

int32_t StoreOsVersionCode() { return GetOSVersion::GetOSVersionCode(); }

}  // namespace corvane::form1
