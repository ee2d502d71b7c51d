#include "connection/connection_status.h"

#include "connection/ras_api.h"
#include "connection/session_context.h"

namespace corvane::ConnectionStatus {

RASCONNSTATUS ConnStatus{};
int32_t lngConnStatusResult = 0;

void ReadConnectionStats() {
  SessionContext& s = Session();
  s.RasStats.dwSize = kRasStatsSize;
  s.bConnected = Ras().GetConnectionStatistics(s.hRasConn.load(), &s.RasStats) == 0 ? 1 : 0;
}

void ReadConnectStatus() {
  ConnStatus.dwSize = kRasConnStatusSize;
  lngConnStatusResult = static_cast<int32_t>(Ras().GetConnectStatus(Session().hRasConn.load(), &ConnStatus));
}

}  // namespace corvane::ConnectionStatus
