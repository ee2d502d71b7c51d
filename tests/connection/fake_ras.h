// A dial-up service for native tests: records what it is asked, answers as the test sets it up.
#pragma once

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "connection/ras_api.h"

namespace corvane::testing {

class FakeRas : public RasApi {
 public:
  struct Call {
    std::string name;
    std::string entry;
    std::vector<unsigned char> record;
    uint32_t size = 0;
    uint32_t handle = 0;
    // The hand-off as it stood when the call came.
    int16_t dialing = 0;
    std::string dialState;
  };

  // Results the next calls give.
  uint32_t setEntryResult = 0;
  uint32_t setCredentialsResult = 0;
  uint32_t dialResult = 0;
  uint32_t statisticsResult = 0;
  uint32_t connectStatusResult = 0;
  uint32_t connectState = 0;
  RasConnHandle nextHandle = 0x5150;
  // Whether a failing dial still writes nextHandle (the platform may give a handle it then needs
  // hung up).
  bool handleOnFailure = false;
  // What a dial does after writing the handle; may call the notifier.
  void (*onDial)(DialNotifier notifier) = nullptr;
  // Open connections that EnumConnections lists.
  std::vector<std::pair<RasConnHandle, std::string>> connections;
  uint32_t enumResult = 0;  // forced result, 0 = behave like the service
  RAS_STATS stats{};

  std::vector<Call> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const Call& c : Calls()) names.push_back(c.name);
    return names;
  }

  // The notifier's wait after a dial error, in the same list as the service's calls (the
  // handle field holds the milliseconds).
  void RecordWait(uint32_t milliseconds) { Record("Wait", "", nullptr, 0, milliseconds); }
  // A write of the hand-off ("strDialState", "bDialing"), in the same list, with the values as
  // they stand right after it.
  void RecordHandOffWrite(const char* value) { Record(value, "", nullptr, 0); }

  uint32_t SetEntryProperties(const std::string& entryName, const void* entry, uint32_t size) override {
    Record("SetEntryProperties", entryName, entry, size);
    return setEntryResult;
  }
  uint32_t GetEntryProperties(const std::string& entryName, void*, uint32_t* size) override {
    Record("GetEntryProperties", entryName, nullptr, *size);
    return 0;
  }
  uint32_t SetCredentials(const std::string& entryName, const RASCREDENTIALS& c, bool clear) override {
    Record("SetCredentials", entryName, &c, sizeof c, clear ? 1 : 0);
    return setCredentialsResult;
  }
  uint32_t Dial(const RASDIALPARAMS& params, DialNotifier notifier, std::atomic<RasConnHandle>* handle) override {
    Record("Dial", "", &params, sizeof params);
    if (dialResult != 0) {
      if (handleOnFailure) handle->store(nextHandle);
      return dialResult;
    }
    handle->store(nextHandle);
    if (onDial) onDial(notifier);
    return 0;
  }
  uint32_t HangUp(RasConnHandle connection) override {
    Record("HangUp", "", nullptr, 0, connection);
    return 0;
  }
  uint32_t DeleteEntry(const std::string& entryName) override {
    Record("DeleteEntry", entryName, nullptr, 0);
    return 0;
  }
  uint32_t GetConnectionStatistics(RasConnHandle connection, RAS_STATS* s) override {
    Record("GetConnectionStatistics", "", s, s->dwSize, connection);
    if (statisticsResult == 0) {
      const uint32_t size = s->dwSize;
      *s = stats;
      s->dwSize = size;
    }
    return statisticsResult;
  }
  uint32_t GetProjectionInfo(RasConnHandle connection, uint32_t, void*, uint32_t* size) override {
    Record("GetProjectionInfo", "", nullptr, *size, connection);
    return 0;
  }
  uint32_t GetConnectStatus(RasConnHandle connection, RASCONNSTATUS* status) override {
    Record("GetConnectStatus", "", status, status->dwSize, connection);
    if (connectStatusResult == 0) status->rasconnstate = connectState;
    return connectStatusResult;
  }
  uint32_t EnumConnections(RASCONN* buffer, uint32_t* bytes, uint32_t* count) override {
    Record("EnumConnections", "", buffer, *bytes);
    *count = static_cast<uint32_t>(connections.size());
    if (enumResult != 0) return enumResult;
    const uint32_t needed = *count * kRasConnSize;
    if (buffer[0].dwSize != kRasConnSize) return kRasErrorInvalidSize;
    if (*bytes < needed) {
      *bytes = needed;
      return kRasErrorBufferTooSmall;
    }
    for (size_t i = 0; i < connections.size(); ++i) {
      buffer[i].dwSize = kRasConnSize;
      buffer[i].hrasconn = connections[i].first;
      std::strncpy(buffer[i].szEntryName, connections[i].second.c_str(), sizeof buffer[i].szEntryName - 1);
    }
    return 0;
  }

 private:
  void Record(const char* name, const std::string& entry, const void* record, uint32_t size,
              uint32_t handle = 0) {
    const SessionContext& s = Session();
    Call c{name, entry, {}, size, handle, s.bDialing.load(), s.strDialState.Get()};
    if (record) {
      const auto* p = static_cast<const unsigned char*>(record);
      c.record.assign(p, p + size);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(std::move(c));
  }

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// Installs a fake for one test and puts the session's hand-off values back to their start.
class ScopedFakeRas {
 public:
  ScopedFakeRas() {
    SetRasApi(&fake);
    ResetHandOff();
  }
  ~ScopedFakeRas() { SetRasApi(nullptr); }
  static void ResetHandOff() {
    SessionContext& s = Session();
    s.hRasConn.store(0);
    s.strDialState.Set("");
    s.bDialing.store(0);
    s.intDialSeconds.store(0);
    s.bConnectDone.store(0);
  }
  FakeRas fake;
};

// Puts every write of strDialState and bDialing into a fake's list of calls, at the moment it is
// made, for as long as it lives: the order of the writes among themselves and among the
// service's calls.
class ScopedHandOffRecord {
 public:
  explicit ScopedHandOffRecord(FakeRas& fake) {
    target_ = &fake;
    SetHandOffWatch(&Note);
  }
  ~ScopedHandOffRecord() {
    SetHandOffWatch(nullptr);
    target_ = nullptr;
  }
  ScopedHandOffRecord(const ScopedHandOffRecord&) = delete;
  ScopedHandOffRecord& operator=(const ScopedHandOffRecord&) = delete;

 private:
  static void Note(const char* value) {
    if (FakeRas* fake = target_) fake->RecordHandOffWrite(value);
  }
  static inline FakeRas* target_ = nullptr;
};

}  // namespace corvane::testing
