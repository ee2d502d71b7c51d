#include "system/service_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ansi.h"

namespace corvane {
namespace {

// A service control manager that knows some services and their states and records every call.
class FakeServices : public ServiceControlApi {
 public:
  std::map<std::string, std::uint32_t> states;  // service name (ANSI) -> dwCurrentState
  bool managerOpens = true;
  bool queryFails = false;
  std::set<ScHandle> open;
  std::vector<std::string> calls;
  std::string machineSeen, databaseSeen;
  std::vector<std::uint32_t> accessSeen;

  ScHandle OpenManager(const std::string& machine, const std::string& database, std::uint32_t access) override {
    calls.push_back("OpenManager");
    machineSeen = machine;
    databaseSeen = database;
    accessSeen.push_back(access);
    if (!managerOpens) return 0;
    return Remember("manager");
  }
  ScHandle OpenServiceByName(ScHandle manager, const std::string& service, std::uint32_t access) override {
    calls.push_back("OpenService " + service);
    accessSeen.push_back(access);
    if (!open.count(manager) || !states.count(service)) return 0;
    return Remember(service);
  }
  bool QueryStatus(ScHandle service, std::uint32_t* state) override {
    calls.push_back("QueryStatus");
    if (queryFails || !names_.count(service)) return false;
    *state = states[names_[service]];
    return true;
  }
  bool Start(ScHandle service) override {
    calls.push_back("Start " + names_[service]);
    return false;  // failures are ignored
  }
  bool Control(ScHandle service, std::uint32_t control) override {
    calls.push_back("Control " + names_[service] + " " + std::to_string(control));
    return true;
  }
  bool Close(ScHandle handle) override {
    calls.push_back("Close " + names_[handle]);
    return open.erase(handle) == 1;
  }

 private:
  ScHandle Remember(const std::string& name) {
    const ScHandle h = next_++;
    open.insert(h);
    names_[h] = name;
    return h;
  }
  std::map<ScHandle, std::string> names_;
  ScHandle next_ = 100;
};

TEST(ServiceManager, StateTexts) {
  struct Case {
    std::uint32_t state;
    const char* text;
  } const cases[] = {
      {0, "Failed"},           {1, "Stopped"}, {2, "Start Pending"}, {3, "Stop Pending"},
      {4, "Running"},          {5, "Continue Pending"},              {6, "Pause Pending"},
      {7, "Paused"},           {8, "Failed"},  {0xFFFFFFFFu, "Failed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServiceManager::StateText(c.state), c.text) << c.state;
    FakeServices api;
    api.states["W3SVC"] = c.state;
    EXPECT_EQ(ServiceManager::ServiceStatus(api, ".", "W3SVC"), c.text) << c.state;
    EXPECT_TRUE(api.open.empty());
  }
}

TEST(ServiceManager, OpensWithFullAccessAndClosesServiceThenManager) {
  FakeServices api;
  api.states["Serv-U"] = 4;
  EXPECT_EQ(ServiceManager::ServiceStatus(api, ".", "Serv-U"), "Running");
  EXPECT_EQ(api.machineSeen, ".");
  EXPECT_EQ(api.databaseSeen, "ServicesActive");
  EXPECT_EQ(api.accessSeen, (std::vector<std::uint32_t>{0xF003F, 0xF01FF}));
  EXPECT_EQ(api.calls, (std::vector<std::string>{"OpenManager", "OpenService Serv-U", "QueryStatus", "Close Serv-U",
                                                 "Close manager"}));
}

TEST(ServiceManager, EveryFailureGivesFailedAndLeavesNothingOpen) {
  {
    FakeServices api;  // not installed
    EXPECT_EQ(ServiceManager::ServiceStatus(api, ".", "W3SVC"), "Failed");
    EXPECT_TRUE(api.open.empty());
    EXPECT_EQ(api.calls.back(), "Close manager");
  }
  {
    FakeServices api;  // no full access to the manager
    api.states["W3SVC"] = 4;
    api.managerOpens = false;
    EXPECT_EQ(ServiceManager::ServiceStatus(api, ".", "W3SVC"), "Failed");
    EXPECT_EQ(api.calls, std::vector<std::string>{"OpenManager"});
  }
  {
    FakeServices api;  // the query itself fails
    api.states["W3SVC"] = 4;
    api.queryFails = true;
    EXPECT_EQ(ServiceManager::ServiceStatus(api, ".", "W3SVC"), "Failed");
    EXPECT_TRUE(api.open.empty());
  }
}

TEST(ServiceManager, StartStopPauseDoOneThingEach) {
  struct Case {
    void (*op)(ServiceControlApi&, std::string_view, std::string_view);
    const char* call;
  } const cases[] = {
      {ServiceManager::ServiceStart, "Start W3SVC"},
      {ServiceManager::ServiceStop, "Control W3SVC 1"},
      {ServiceManager::ServicePause, "Control W3SVC 2"},
  };
  for (const Case& c : cases) {
    FakeServices api;
    api.states["W3SVC"] = 4;
    c.op(api, ".", "W3SVC");
    EXPECT_EQ(api.calls, (std::vector<std::string>{"OpenManager", "OpenService W3SVC", c.call, "Close W3SVC",
                                                   "Close manager"}));
    EXPECT_TRUE(api.open.empty());
    FakeServices missing;
    c.op(missing, ".", "W3SVC");
    EXPECT_EQ(missing.calls.back(), "Close manager");
    EXPECT_TRUE(missing.open.empty());
  }
}

TEST(FindProcess, LowerCasedExeNameAgainstTheGivenName) {
  const std::vector<std::string> running = {"System", "Explorer.EXE", "corvane.exe", ToAnsi("迅雷.exe"),
                                            std::string("svchost.exe\0junk", 16)};
  struct Case {
    const char* name;
    int found;
  } const cases[] = {
      {"explorer.exe", 1}, {"Explorer.EXE", 0}, {"EXPLORER.EXE", 0}, {"corvane.exe", 1}, {"corvane", 0},
      {"迅雷.exe", 1},     {"svchost.exe", 1},  {"system", 1},       {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FindProcess::MatchProcessName(running, c.name), c.found) << c.name;
  EXPECT_EQ(FindProcess::MatchProcessName({}, "system"), 0);
}

}  // namespace
}  // namespace corvane
