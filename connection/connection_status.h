// Status of the open dial-up connection: its statistics and its dial state.
#pragma once

#include <cstdint>

#include "connection/ras_records.h"

namespace corvane::ConnectionStatus {

// Reads the statistics of hRasConn into RasStats (dwSize 60) and sets bConnected to 1 when the
// read succeeded, else 0. A failed read may leave the figures of the last good one.
void ReadConnectionStats();

// Reads the state of hRasConn into ConnStatus (dwSize 160) and keeps the return code.
void ReadConnectStatus();
extern RASCONNSTATUS ConnStatus;
extern int32_t lngConnStatusResult;

}  // namespace corvane::ConnectionStatus
