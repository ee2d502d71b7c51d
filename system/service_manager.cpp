#include "system/service_manager.h"

#include "base/ansi.h"

namespace corvane {

namespace {

// The manager and the service, opened with full access and closed when this goes.
class OpenedService {
 public:
  OpenedService(ServiceControlApi& api, std::string_view machine, std::string_view service) : api_(api) {
    manager_ = api_.OpenManager(ToAnsi(machine), std::string(ServiceManager::kDatabase), kScManagerAllAccess);
    if (manager_ != 0) service_ = api_.OpenServiceByName(manager_, ToAnsi(service), kServiceAllAccess);
  }
  OpenedService(const OpenedService&) = delete;
  OpenedService& operator=(const OpenedService&) = delete;
  ~OpenedService() {
    if (service_ != 0) (void)api_.Close(service_);
    if (manager_ != 0) (void)api_.Close(manager_);
  }
  [[nodiscard]] ScHandle service() const { return service_; }

 private:
  ServiceControlApi& api_;
  ScHandle manager_ = 0;
  ScHandle service_ = 0;
};

}  // namespace

namespace ServiceManager {

std::string_view StateText(std::uint32_t currentState) {
  switch (currentState) {
    case 1:
      return "Stopped";
    case 2:
      return "Start Pending";
    case 3:
      return "Stop Pending";
    case 4:
      return "Running";
    case 5:
      return "Continue Pending";
    case 6:
      return "Pause Pending";
    case 7:
      return "Paused";
    default:
      return kFailed;
  }
}

std::string ServiceStatus(ServiceControlApi& api, std::string_view machine, std::string_view service) {
  const OpenedService s(api, machine, service);
  if (s.service() == 0) return std::string(kFailed);
  std::uint32_t state = 0;
  if (!api.QueryStatus(s.service(), &state)) return std::string(kFailed);
  return std::string(StateText(state));
}

void ServiceStart(ServiceControlApi& api, std::string_view machine, std::string_view service) {
  const OpenedService s(api, machine, service);
  if (s.service() != 0) (void)api.Start(s.service());
}

void ServiceStop(ServiceControlApi& api, std::string_view machine, std::string_view service) {
  const OpenedService s(api, machine, service);
  if (s.service() != 0) (void)api.Control(s.service(), kServiceControlStop);
}

void ServicePause(ServiceControlApi& api, std::string_view machine, std::string_view service) {
  const OpenedService s(api, machine, service);
  if (s.service() != 0) (void)api.Control(s.service(), kServiceControlPause);
}

}  // namespace ServiceManager

namespace FindProcess {

int MatchProcessName(const std::vector<std::string>& exeNames, std::string_view name) {
  for (const std::string& exe : exeNames) {
    std::string lower = FromAnsi(exe.substr(0, exe.find('\0')));
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == name) return 1;
  }
  return 0;
}

}  // namespace FindProcess

}  // namespace corvane
