// The dial-up networking operations the client calls, behind one small interface.
//
// The Windows program binds it to rasapi32 (connection/ras_api_win.h); native tests put a fake
// in its place. Entry names are ANSI code-page bytes; every call uses the default phone book.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "connection/ras_records.h"
#include "connection/session_context.h"

namespace corvane {

// The progress notifier as the dial-up service calls it (RasDialFunc: message, state, error).
using DialNotifier = void (*)(uint32_t unMsg, uint32_t rasconnstate, uint32_t dwError);

class RasApi {
 public:
  virtual ~RasApi() = default;

  // RasSetEntryPropertiesA: `entry` points at `size` bytes; no device information.
  [[nodiscard]] virtual uint32_t SetEntryProperties(const std::string& entryName, const void* entry,
                                                    uint32_t size) = 0;
  // RasGetEntryPropertiesA into `entry` (dwSize set by the caller); *size in and out.
  [[nodiscard]] virtual uint32_t GetEntryProperties(const std::string& entryName, void* entry,
                                                    uint32_t* size) = 0;
  // RasSetCredentialsA; clear = the flag that removes the stored credentials.
  [[nodiscard]] virtual uint32_t SetCredentials(const std::string& entryName, const RASCREDENTIALS& credentials,
                                                bool clear) = 0;
  // RasDialA with notifier type 0. The service writes the new connection's handle into *handle
  // before it reports anything, then calls `notifier` from a thread of its own.
  [[nodiscard]] virtual uint32_t Dial(const RASDIALPARAMS& params, DialNotifier notifier,
                                      std::atomic<RasConnHandle>* handle) = 0;
  [[nodiscard]] virtual uint32_t HangUp(RasConnHandle connection) = 0;
  [[nodiscard]] virtual uint32_t DeleteEntry(const std::string& entryName) = 0;
  [[nodiscard]] virtual uint32_t GetConnectionStatistics(RasConnHandle connection, RAS_STATS* stats) = 0;
  // RasGetProjectionInfoA; for RASP_PppIp `buffer` is a RASPPPIP.
  [[nodiscard]] virtual uint32_t GetProjectionInfo(RasConnHandle connection, uint32_t projection, void* buffer,
                                                   uint32_t* size) = 0;
  [[nodiscard]] virtual uint32_t GetConnectStatus(RasConnHandle connection, RASCONNSTATUS* status) = 0;
  // RasEnumConnectionsA: *bytes the buffer size in, needed size out; *count connections out.
  [[nodiscard]] virtual uint32_t EnumConnections(RASCONN* buffer, uint32_t* bytes, uint32_t* count) = 0;
};

// The binding every operation of the engine uses. Until one is installed every call fails
// (ERROR_INVALID_HANDLE-like codes), so a forgotten installation shows as a failed dial.
[[nodiscard]] RasApi& Ras();
// Installs `api` (not owned; it must outlive its use). nullptr goes back to the failing default.
void SetRasApi(RasApi* api);

// Convenience wrappers for the other subsystems; results as the platform gives them.
[[nodiscard]] uint32_t HangUpConnection(RasConnHandle connection);          // RasHangUpA
[[nodiscard]] uint32_t DeleteDialEntry(const std::string& entryNameUtf8);   // RasDeleteEntryA, default phone book
// RasGetProjectionInfoA(RASP_PppIp) into a fresh zero-filled record with dwSize 40.
[[nodiscard]] uint32_t GetPppIpProjection(RasConnHandle connection, RASPPPIP* projection);

}  // namespace corvane
