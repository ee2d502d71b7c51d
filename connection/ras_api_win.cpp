#include "connection/ras_api_win.h"

#include <windows.h>

#include "base/late_bound_win.h"
#include "base/lock.h"

namespace corvane {

namespace {

// The calls as rasapi32 exports them (stdcall, ANSI forms; handles are 32-bit words here).
using SetEntryPropertiesFn = DWORD(WINAPI*)(LPCSTR, LPCSTR, void*, DWORD, BYTE*, DWORD);
using GetEntryPropertiesFn = DWORD(WINAPI*)(LPCSTR, LPCSTR, void*, DWORD*, BYTE*, DWORD*);
using SetCredentialsFn = DWORD(WINAPI*)(LPCSTR, LPCSTR, void*, BOOL);
using DialFn = DWORD(WINAPI*)(void*, LPCSTR, void*, DWORD, void*, uint32_t*);
using HangUpFn = DWORD(WINAPI*)(uint32_t);
using DeleteEntryFn = DWORD(WINAPI*)(LPCSTR, LPCSTR);
using GetStatisticsFn = DWORD(WINAPI*)(uint32_t, RAS_STATS*);
using GetProjectionInfoFn = DWORD(WINAPI*)(uint32_t, DWORD, void*, DWORD*);
using GetConnectStatusFn = DWORD(WINAPI*)(uint32_t, RASCONNSTATUS*);
using EnumConnectionsFn = DWORD(WINAPI*)(RASCONN*, DWORD*, DWORD*);

// The handle variable is written by the service through a plain pointer.
static_assert(sizeof(std::atomic<RasConnHandle>) == sizeof(uint32_t));
static_assert(std::atomic<RasConnHandle>::is_always_lock_free);

// ERROR_RASMAN_CANNOT_INITIALIZE: rasapi32 or the function is missing.
constexpr DWORD kUnavailable = 711;

std::atomic<DialNotifier> g_notifier{nullptr};

// Notifier type 0 (RasDialFunc): message, state, error.
VOID WINAPI Notify(UINT unMsg, DWORD rasconnstate, DWORD dwError) {
  if (DialNotifier n = g_notifier.load()) n(unMsg, rasconnstate, dwError);
}

class Rasapi32 final : public RasApi {
 public:
  uint32_t SetEntryProperties(const std::string& entryName, const void* entry, uint32_t size) override {
    Load();
    if (!setEntry_) return kUnavailable;
    return setEntry_(nullptr, entryName.c_str(), const_cast<void*>(entry), size, nullptr, 0);
  }
  uint32_t GetEntryProperties(const std::string& entryName, void* entry, uint32_t* size) override {
    Load();
    if (!getEntry_) return kUnavailable;
    DWORD bytes = *size;
    DWORD deviceInfo = 0;
    const DWORD rc = getEntry_(nullptr, entryName.c_str(), entry, &bytes, nullptr, &deviceInfo);
    *size = bytes;
    return rc;
  }
  uint32_t SetCredentials(const std::string& entryName, const RASCREDENTIALS& credentials, bool clear) override {
    Load();
    if (!setCredentials_) return kUnavailable;
    return setCredentials_(nullptr, entryName.c_str(), const_cast<RASCREDENTIALS*>(&credentials), clear);
  }
  uint32_t Dial(const RASDIALPARAMS& params, DialNotifier notifier, std::atomic<RasConnHandle>* handle) override {
    Load();
    if (!dial_) return kUnavailable;
    g_notifier.store(notifier);
    return dial_(nullptr, nullptr, const_cast<RASDIALPARAMS*>(&params), 0, reinterpret_cast<void*>(&Notify),
                 reinterpret_cast<uint32_t*>(handle));
  }
  uint32_t HangUp(RasConnHandle connection) override {
    Load();
    return hangUp_ ? hangUp_(connection) : kUnavailable;
  }
  uint32_t DeleteEntry(const std::string& entryName) override {
    Load();
    return deleteEntry_ ? deleteEntry_(nullptr, entryName.c_str()) : kUnavailable;
  }
  uint32_t GetConnectionStatistics(RasConnHandle connection, RAS_STATS* stats) override {
    Load();
    return statistics_ ? statistics_(connection, stats) : kUnavailable;
  }
  uint32_t GetProjectionInfo(RasConnHandle connection, uint32_t projection, void* buffer, uint32_t* size) override {
    Load();
    if (!projection_) return kUnavailable;
    DWORD bytes = *size;
    const DWORD rc = projection_(connection, projection, buffer, &bytes);
    *size = bytes;
    return rc;
  }
  uint32_t GetConnectStatus(RasConnHandle connection, RASCONNSTATUS* status) override {
    Load();
    return connectStatus_ ? connectStatus_(connection, status) : kUnavailable;
  }
  uint32_t EnumConnections(RASCONN* buffer, uint32_t* bytes, uint32_t* count) override {
    Load();
    if (!enumConnections_) return kUnavailable;
    DWORD b = *bytes;
    DWORD c = 0;
    const DWORD rc = enumConnections_(buffer, &b, &c);
    *bytes = b;
    *count = c;
    return rc;
  }

 private:
  template <typename Fn>
  void Bind(Fn& fn, const char* name) {
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
  }

  void Load() {
    loaded_.Once([this] {
      // Kept loaded for the life of the process: the service calls back into us.
      module_ = late::LoadSystemLibrary("rasapi32.dll");  // never one beside the program
      if (!module_) return;
      Bind(setEntry_, "RasSetEntryPropertiesA");
      Bind(getEntry_, "RasGetEntryPropertiesA");
      Bind(setCredentials_, "RasSetCredentialsA");
      Bind(dial_, "RasDialA");
      Bind(hangUp_, "RasHangUpA");
      Bind(deleteEntry_, "RasDeleteEntryA");
      Bind(statistics_, "RasGetConnectionStatistics");
      Bind(projection_, "RasGetProjectionInfoA");
      Bind(connectStatus_, "RasGetConnectStatusA");
      Bind(enumConnections_, "RasEnumConnectionsA");
    });
  }

  OnceFlag loaded_;
  HMODULE module_ = nullptr;
  SetEntryPropertiesFn setEntry_ = nullptr;
  GetEntryPropertiesFn getEntry_ = nullptr;
  SetCredentialsFn setCredentials_ = nullptr;
  DialFn dial_ = nullptr;
  HangUpFn hangUp_ = nullptr;
  DeleteEntryFn deleteEntry_ = nullptr;
  GetStatisticsFn statistics_ = nullptr;
  GetProjectionInfoFn projection_ = nullptr;
  GetConnectStatusFn connectStatus_ = nullptr;
  EnumConnectionsFn enumConnections_ = nullptr;
};

}  // namespace

RasApi& WindowsRasApi() {
  static Rasapi32 api;
  return api;
}

void InstallWindowsRasApi() { SetRasApi(&WindowsRasApi()); }

}  // namespace corvane
