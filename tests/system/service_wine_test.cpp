// ServiceManager on the real service control manager of Wine, with a service of ours registered
// under the name the client asks about; FindProcess on the real process list.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "system/service_manager.h"

namespace corvane {
namespace {

namespace SM = ServiceManager;

constexpr const char* kName = "W3SVC";

// Polls until `fn` holds or the deadline passes.
bool WaitFor(const std::function<bool()>& fn, std::chrono::seconds deadline = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (std::chrono::steady_clock::now() < end) {
    if (fn()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return fn();
}

std::string BesideThisProgram(const char* file) {
  char buf[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  buf[n < MAX_PATH ? n : MAX_PATH] = '\0';
  std::string dir(buf);
  return dir.substr(0, dir.find_last_of('\\') + 1) + file;
}

// Removes a registration left by an earlier run, stopping the service first.
void Unregister(SC_HANDLE scm) {
  SC_HANDLE s = OpenServiceA(scm, kName, SERVICE_ALL_ACCESS);
  if (s == nullptr) return;
  SERVICE_STATUS st = {};
  ControlService(s, SERVICE_CONTROL_STOP, &st);
  WaitFor([&] { return QueryServiceStatus(s, &st) && st.dwCurrentState == SERVICE_STOPPED; },
          std::chrono::seconds(20));
  DeleteService(s);
  CloseServiceHandle(s);
}

class RealServices : public ::testing::Test {
 protected:
  void SetUp() override {
    scm_ = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    ASSERT_NE(scm_, nullptr);
    Unregister(scm_);
  }
  void TearDown() override {
    if (scm_ != nullptr) {
      Unregister(scm_);
      CloseServiceHandle(scm_);
    }
  }
  void Register() {
    const std::string exe = BesideThisProgram("test_service.exe");
    ASSERT_NE(GetFileAttributesA(exe.c_str()), INVALID_FILE_ATTRIBUTES);
    std::string path(1, '"');
    path.append(exe).push_back('"');
    SC_HANDLE s = CreateServiceA(scm_, kName, "World Wide Web Publishing Service (test)", SERVICE_ALL_ACCESS,
                                 SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                 path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(s, nullptr) << GetLastError();
    CloseServiceHandle(s);
  }
  static bool StatusIs(const char* text) { return SM::ServiceStatus(".", kName) == text; }

  SC_HANDLE scm_ = nullptr;
};

TEST_F(RealServices, NotInstalledGivesFailed) {
  EXPECT_EQ(SM::ServiceStatus(".", kName), "Failed");
  EXPECT_EQ(SM::ServiceStatus(".", "Serv-U"), "Failed");
  EXPECT_EQ(SM::ServiceStatus(".", ""), "Failed");
  // Nothing to start, stop or pause: nothing happens, nothing is left registered.
  SM::ServiceStart(".", kName);
  SM::ServiceStop(".", kName);
  SM::ServicePause(".", kName);
  EXPECT_EQ(SM::ServiceStatus(".", kName), "Failed");
}

TEST_F(RealServices, InstalledServiceThroughItsStates) {
  Register();
  EXPECT_EQ(SM::ServiceStatus(".", kName), "Stopped");
  SM::ServiceStart(".", kName);
  EXPECT_TRUE(WaitFor([] { return StatusIs("Running"); })) << SM::ServiceStatus(".", kName);
  SM::ServicePause(".", kName);
  EXPECT_TRUE(WaitFor([] { return StatusIs("Paused"); })) << SM::ServiceStatus(".", kName);
  SM::ServiceStop(".", kName);
  EXPECT_TRUE(WaitFor([] { return StatusIs("Stopped"); })) << SM::ServiceStatus(".", kName);
}

TEST(RealProcesses, FindsThisProgramByItsLowerCaseName) {
  char buf[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  buf[n < MAX_PATH ? n : MAX_PATH] = '\0';
  std::string exe(buf);
  exe = exe.substr(exe.find_last_of('\\') + 1);
  std::string lower = exe, upper = exe;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(FindProcess::IsProcessRunning(lower), 1) << lower;
  EXPECT_EQ(FindProcess::IsProcessRunning(upper), 0) << upper;
  EXPECT_EQ(FindProcess::IsProcessRunning("no-such-program.exe"), 0);
}

}  // namespace
}  // namespace corvane
