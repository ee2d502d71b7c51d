#include "system/web_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

using WebPages::WindowsVersion;

// Records which way each page went; the desktop's shell takes a page or not, as told.
class RecordingShell : public WebPages::PageShell {
 public:
  WindowsVersion version;
  bool desktopTakes = true;
  std::vector<std::string> calls;

  WindowsVersion ReadVersion() override { return version; }
  bool OpenThroughDesktop(const std::string& address) override {
    calls.push_back("desktop " + address);
    return desktopTakes;
  }
  void OpenHere(const std::string& address) override { calls.push_back("here " + address); }
};

struct PageCase {
  const char* name;
  WindowsVersion version;
  bool desktopTakes;
  std::vector<std::string> calls;
};

class WebPagesTest : public ::testing::TestWithParam<PageCase> {};

constexpr char kPage[] = "http://www.site.example/register.asp";

TEST_P(WebPagesTest, OpensEachPageOneWay) {
  const PageCase& c = GetParam();
  RecordingShell shell;
  shell.version = c.version;
  shell.desktopTakes = c.desktopTakes;
  WebPages::Open(shell, kPage);
  EXPECT_EQ(shell.calls, c.calls);
}

const std::string kDesktop = std::string("desktop ") + kPage;
const std::string kHere = std::string("here ") + kPage;

INSTANTIATE_TEST_SUITE_P(
    Versions, WebPagesTest,
    ::testing::Values(
        // No elevation before NT 6.0: the program's own ShellExecuteA, the desktop never asked.
        PageCase{"Windows98", {1, 4}, true, {kHere}}, PageCase{"Nt40", {2, 4}, true, {kHere}},
        PageCase{"Windows2000OrXp", {2, 5}, true, {kHere}},
        // GetVersionExA failed: nothing known, the oldest way.
        PageCase{"VersionUnread", {0, 0}, true, {kHere}},
        // Vista to 11 (NT 6.x and 10): the desktop's shell, and ShellExecuteA only where that
        // cannot be had.
        PageCase{"VistaToEightOne", {2, 6}, true, {kDesktop}},
        PageCase{"TenAndEleven", {2, 10}, true, {kDesktop}},
        PageCase{"SevenWithoutTheDesktopShell", {2, 6}, false, {kDesktop, kHere}},
        PageCase{"ElevenWithoutTheDesktopShell", {2, 10}, false, {kDesktop, kHere}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
