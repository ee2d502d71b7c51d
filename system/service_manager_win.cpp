// ServiceManager and FindProcess on the real service control manager and process list.
#include <windows.h>
#include <tlhelp32.h>

#include "system/service_manager.h"

namespace corvane {

static_assert(sizeof(SC_HANDLE) == sizeof(ScHandle), "the program is 32-bit");

namespace {

SC_HANDLE H(ScHandle h) { return reinterpret_cast<SC_HANDLE>(static_cast<ULONG_PTR>(h)); }
ScHandle S(SC_HANDLE h) { return static_cast<ScHandle>(reinterpret_cast<ULONG_PTR>(h)); }

class WindowsServices final : public ServiceControlApi {
 public:
  ScHandle OpenManager(const std::string& machine, const std::string& database, std::uint32_t access) override {
    return S(OpenSCManagerA(machine.c_str(), database.c_str(), access));
  }
  ScHandle OpenServiceByName(ScHandle manager, const std::string& service, std::uint32_t access) override {
    return S(OpenServiceA(H(manager), service.c_str(), access));
  }
  bool QueryStatus(ScHandle service, std::uint32_t* currentState) override {
    SERVICE_STATUS status = {};
    if (!QueryServiceStatus(H(service), &status)) return false;
    *currentState = status.dwCurrentState;
    return true;
  }
  bool Start(ScHandle service) override { return StartServiceA(H(service), 0, nullptr) != FALSE; }
  bool Control(ScHandle service, std::uint32_t control) override {
    SERVICE_STATUS status = {};
    return ControlService(H(service), control, &status) != FALSE;
  }
  bool Close(ScHandle handle) override { return CloseServiceHandle(H(handle)) != FALSE; }
};

// The process snapshot, closed when it goes (its "none" is INVALID_HANDLE_VALUE).
class Snapshot {
 public:
  Snapshot() : h_(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0)) {}
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot() {
    if (*this) CloseHandle(h_);
  }
  explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  [[nodiscard]] HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace

ServiceControlApi& SystemServiceControlApi() {
  static WindowsServices api;
  return api;
}

namespace ServiceManager {

std::string ServiceStatus(std::string_view machine, std::string_view service) {
  return ServiceStatus(SystemServiceControlApi(), machine, service);
}
void ServiceStart(std::string_view machine, std::string_view service) {
  ServiceStart(SystemServiceControlApi(), machine, service);
}
void ServiceStop(std::string_view machine, std::string_view service) {
  ServiceStop(SystemServiceControlApi(), machine, service);
}
void ServicePause(std::string_view machine, std::string_view service) {
  ServicePause(SystemServiceControlApi(), machine, service);
}

}  // namespace ServiceManager

namespace FindProcess {

int IsProcessRunning(std::string_view name) {
  Snapshot snapshot;
  if (!snapshot) return 0;
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
    entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
    if (MatchProcessName({std::string(entry.szExeFile)}, name)) return 1;
  }
  return 0;
}

}  // namespace FindProcess

}  // namespace corvane
