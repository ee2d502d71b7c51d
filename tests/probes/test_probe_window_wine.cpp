// The probe window inside the test process under Wine, with a counting lookup and probe: the
// load, the start, the hover pictures and the close button.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "connection/session_context.h"
#include "probes/probe_window_win.h"
#include "system/config.h"
#include "tests/ui/wine_steps_win.h"
#include "ui/control_ids.h"

namespace corvane {
namespace {

using namespace corvane::wine_steps;

class ProbeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Configuration c = DefaultConfiguration();
    c.PROBE_SITES = {{{"site1", "203.0.113.1"},
                      {"site2", "203.0.113.2"},
                      {"site3", "203.0.113.3"},
                      {"site4", "203.0.113.4"}}};
    SetConfig(c);
    ProbeWindow& w = ProbeWindow::Instance();
    // site1 always resolves; site2 never; site3 every other time; site4 to a new address each time.
    w.lookup = [this](const std::string& host) {
      lookups.push_back(host);
      const int n = static_cast<int>(std::count(lookups.begin(), lookups.end(), host));
      if (host == "site1") return std::string("127.0.0.1");
      if (host == "site3") return n % 2 == 1 ? std::string("127.0.0.3") : std::string();
      if (host == "site4") return std::string("127.0.0." + std::to_string(3 + n));
      return std::string();
    };
    w.probe = [this, &w](const std::string& address) {
      probed.push_back(address);
      shown_while_probing.push_back(TextOf(w.Label6.hwnd()));
      return address == "127.0.0.1" ? 1 : address.empty() ? 9999 : 37;
    };
  }
  void TearDown() override { SetConfig(DefaultConfiguration()); }

  std::vector<std::string> lookups;
  std::vector<std::string> probed;
  std::vector<std::wstring> shown_while_probing;
};

TEST_F(ProbeWindowTest, ResolvesOnLoadMeasuresOnStartAndCloseClearsTheFlag) {
  Owner owner;
  ProbeWindow& w = ProbeWindow::Instance();
  Session().bProbeOpen = 1;
  const std::vector<int> results = {ui::ids::kForm4Label19, ui::ids::kForm4Label2,
                                    ui::ids::kForm4Label4, ui::ids::kForm4Label6};
  auto texts = [&] {
    std::vector<std::wstring> t;
    for (int id : results) t.push_back(TextOf(::GetDlgItem(w.hwnd(), id)));
    return t;
  };
  Script({[&] {
            ASSERT_TRUE(w.IsOpen());
            EXPECT_EQ(TextOf(w.hwnd()), L"Form4");
            EXPECT_EQ(lookups, (std::vector<std::string>{"site1", "site1", "site2", "site3",
                                                         "site3", "site4", "site4"}));
            EXPECT_EQ(w.data().addresses,
                      (std::array<std::string, 4>{"127.0.0.1", "203.0.113.2", "", "127.0.0.5"}));
            EXPECT_EQ(texts(), (std::vector<std::wstring>(4, L""))) << "empty until a start";
            EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm4Label9)), L"测速点1：");
            EXPECT_EQ(TextOf(::GetDlgItem(w.hwnd(), ui::ids::kForm4Label5)), L"测速点4：");
            EXPECT_FALSE(::IsWindowEnabled(owner.hwnd()));
            Click(::GetDlgItem(w.hwnd(), ui::ids::kForm4Image1));
            EXPECT_EQ(texts(), (std::vector<std::wstring>{L"1ms", L"37ms", L"9999ms", L"37ms"}));
            EXPECT_EQ(shown_while_probing, (std::vector<std::wstring>(4, L"")))
                << "all four probes run before a label changes";
          },
          [&] {
            Click(::GetDlgItem(w.hwnd(), ui::ids::kForm4Image1));
            EXPECT_EQ(lookups.size(), 7u) << "a second start does not resolve again";
            EXPECT_EQ(probed.size(), 8u);
            EXPECT_EQ(probed[4], "127.0.0.1");
          },
          [&] {
            const HWND start = ::GetDlgItem(w.hwnd(), ui::ids::kForm4Image1);
            const HWND close = ::GetDlgItem(w.hwnd(), ui::ids::kForm4Image2);
            const auto shown = [&](int id) { return Shown(::GetDlgItem(w.hwnd(), id)); };
            EXPECT_EQ(Shown(start), shown(ui::ids::kForm4Image4));
            EXPECT_EQ(Shown(close), shown(ui::ids::kForm4Image6));
            MouseMove(start);
            EXPECT_EQ(Shown(start), shown(ui::ids::kForm4Image3));
            // Straight onto the other button: the first keeps its hover picture.
            MouseMove(close);
            EXPECT_EQ(Shown(close), shown(ui::ids::kForm4Image5));
            EXPECT_EQ(Shown(start), shown(ui::ids::kForm4Image3));
            MouseMove(w.hwnd(), 5, 100);
            EXPECT_EQ(Shown(start), shown(ui::ids::kForm4Image4));
            EXPECT_EQ(Shown(close), shown(ui::ids::kForm4Image6));
            Click(close);
          }});
  OpenProbeWindow();
  EXPECT_FALSE(w.IsOpen());
  EXPECT_EQ(Session().bProbeOpen, 0);
  EXPECT_TRUE(::IsWindowEnabled(owner.hwnd()));
}

TEST_F(ProbeWindowTest, EveryOpeningResolvesAgain) {
  Owner owner;
  ProbeWindow& w = ProbeWindow::Instance();
  for (int opening = 1; opening <= 2; ++opening) {
    Script({[&] { Click(::GetDlgItem(w.hwnd(), ui::ids::kForm4Image2)); }});
    OpenProbeWindow();
    EXPECT_EQ(lookups.size(), 7u * opening);
  }
  EXPECT_TRUE(probed.empty());
  EXPECT_EQ(Session().bProbeOpen, 0) << "closed by its button whoever opened it";
}

}  // namespace
}  // namespace corvane
