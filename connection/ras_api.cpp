#include "connection/ras_api.h"

#include <cstring>

#include "base/ansi.h"

namespace corvane {

namespace {

// Stands in until a binding is installed: no phone book, no connections.
class UnavailableRasApi final : public RasApi {
 public:
  uint32_t SetEntryProperties(const std::string&, const void*, uint32_t) override { return kFailure; }
  uint32_t GetEntryProperties(const std::string&, void*, uint32_t*) override { return kFailure; }
  uint32_t SetCredentials(const std::string&, const RASCREDENTIALS&, bool) override { return kFailure; }
  uint32_t Dial(const RASDIALPARAMS&, DialNotifier, std::atomic<RasConnHandle>*) override { return kFailure; }
  uint32_t HangUp(RasConnHandle) override { return kErrorInvalidHandle; }
  uint32_t DeleteEntry(const std::string&) override { return kFailure; }
  uint32_t GetConnectionStatistics(RasConnHandle, RAS_STATS*) override { return kErrorInvalidHandle; }
  uint32_t GetProjectionInfo(RasConnHandle, uint32_t, void*, uint32_t*) override { return kErrorInvalidHandle; }
  uint32_t GetConnectStatus(RasConnHandle, RASCONNSTATUS*) override { return kErrorInvalidHandle; }
  uint32_t EnumConnections(RASCONN*, uint32_t*, uint32_t* count) override {
    if (count) *count = 0;
    return kFailure;
  }

 private:
  // ERROR_RASMAN_CANNOT_INITIALIZE: the service is not there.
  static constexpr uint32_t kFailure = 711;
};

UnavailableRasApi g_unavailable;
std::atomic<RasApi*> g_api{nullptr};

}  // namespace

RasApi& Ras() {
  RasApi* api = g_api.load(std::memory_order_acquire);
  return api ? *api : g_unavailable;
}

void SetRasApi(RasApi* api) { g_api.store(api, std::memory_order_release); }

uint32_t HangUpConnection(RasConnHandle connection) { return Ras().HangUp(connection); }

uint32_t DeleteDialEntry(const std::string& entryNameUtf8) { return Ras().DeleteEntry(ToAnsi(entryNameUtf8)); }

uint32_t GetPppIpProjection(RasConnHandle connection, RASPPPIP* projection) {
  std::memset(projection, 0, sizeof *projection);
  projection->dwSize = kRasPppIpSize;
  uint32_t size = kRasPppIpSize;
  const uint32_t rc = Ras().GetProjectionInfo(connection, RASP_PppIp, projection, &size);
  // What comes back from the service is text of a fixed field: keep it terminated.
  projection->szIpAddress[sizeof projection->szIpAddress - 1] = '\0';
  projection->szServerIpAddress[sizeof projection->szServerIpAddress - 1] = '\0';
  return rc;
}

}  // namespace corvane
