// The ServiceManager module: the state of a Windows service, and starting, stopping and pausing
// one; the FindProcess module: whether a program of a given file name runs.
//
// Every operation opens the service manager and the service with full access, does one thing and
// closes both handles before it returns. The state query gives one of the state texts or
// "Failed" on any failure; the others give nothing and ignore every failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A service manager or service handle as the 32-bit program sees it (SC_HANDLE); 0 is none.
using ScHandle = std::uint32_t;

inline constexpr std::uint32_t kScManagerAllAccess = 0xF003F;
inline constexpr std::uint32_t kServiceAllAccess = 0xF01FF;
inline constexpr std::uint32_t kServiceControlStop = 1;
inline constexpr std::uint32_t kServiceControlPause = 2;

// The service control manager calls, as the A functions take them (texts in the ANSI code page).
// The program's implementation is in service_manager_win.cpp; tests use their own.
class ServiceControlApi {
 public:
  virtual ~ServiceControlApi() = default;
  // OpenSCManagerA(machine, database, access); 0 on failure.
  virtual ScHandle OpenManager(const std::string& machine, const std::string& database, std::uint32_t access) = 0;
  // OpenServiceA(manager, service, access); 0 on failure.
  virtual ScHandle OpenServiceByName(ScHandle manager, const std::string& service, std::uint32_t access) = 0;
  // QueryServiceStatus: dwCurrentState of the record.
  virtual bool QueryStatus(ScHandle service, std::uint32_t* currentState) = 0;
  // StartServiceA(service, 0, nullptr).
  virtual bool Start(ScHandle service) = 0;
  // ControlService(service, control, &status).
  virtual bool Control(ScHandle service, std::uint32_t control) = 0;
  // CloseServiceHandle.
  virtual bool Close(ScHandle handle) = 0;
};

// The real service control manager (Windows only).
ServiceControlApi& SystemServiceControlApi();

namespace ServiceManager {

inline constexpr std::string_view kFailed = "Failed";
inline constexpr std::string_view kRunning = "Running";
// The database every operation opens.
inline constexpr std::string_view kDatabase = "ServicesActive";

// The text of a dwCurrentState: "Stopped" .. "Paused", "Failed" for any other value.
[[nodiscard]] std::string_view StateText(std::uint32_t currentState);

// `machine` is handed to Windows as it stands ("." for this computer); `service` is the key name.
[[nodiscard]] std::string ServiceStatus(ServiceControlApi& api, std::string_view machine, std::string_view service);
void ServiceStart(ServiceControlApi& api, std::string_view machine, std::string_view service);
void ServiceStop(ServiceControlApi& api, std::string_view machine, std::string_view service);
void ServicePause(ServiceControlApi& api, std::string_view machine, std::string_view service);

#ifdef _WIN32
[[nodiscard]] std::string ServiceStatus(std::string_view machine, std::string_view service);
void ServiceStart(std::string_view machine, std::string_view service);
void ServiceStop(std::string_view machine, std::string_view service);
void ServicePause(std::string_view machine, std::string_view service);
#endif

}  // namespace ServiceManager

namespace FindProcess {

// 1 when one of the executable file names (ANSI, as the process snapshot gives them), turned into
// lower case, equals `name` exactly; else 0. `name` itself is not lower-cased, so a name given in
// capitals never matches.
[[nodiscard]] int MatchProcessName(const std::vector<std::string>& exeNames, std::string_view name);

#ifdef _WIN32
// Walks a snapshot of the running processes; 0 also when no snapshot can be taken.
[[nodiscard]] int IsProcessRunning(std::string_view name);
#endif

}  // namespace FindProcess

}  // namespace corvane
