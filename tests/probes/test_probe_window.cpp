#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "probes/probe_window.h"
#include "ui/geometry.h"

namespace corvane {
namespace {

// A resolver that answers from a script, one answer per call and name, and logs the calls.
struct ScriptedLookup {
  std::map<std::string, std::vector<std::string>> answers;
  std::vector<std::string> calls;

  HostLookup AsLookup() {
    return [this](const std::string& host) {
      calls.push_back(host);
      auto& queue = answers[host];
      if (queue.empty()) return std::string();
      std::string a = queue.front();
      queue.erase(queue.begin());
      return a;
    };
  }
};

TEST(ResolveProbeSite, ChoosesTheAddressAsTheLoadDoes) {
  struct Case {
    const char* what;
    std::vector<std::string> answers;
    std::string address;
    int lookups;
  };
  const Case cases[] = {
      {"first lookup fails: fallback, no second lookup", {}, "203.0.113.9", 1},
      {"both succeed: the second answer", {"198.51.100.1", "198.51.100.2"}, "198.51.100.2", 2},
      {"second fails: empty, not the fallback", {"198.51.100.1"}, "", 2},
  };
  for (const Case& c : cases) {
    ScriptedLookup s;
    s.answers["site.example"] = c.answers;
    const ProbeSite site{"site.example", "203.0.113.9"};
    EXPECT_EQ(ResolveProbeSite(site, s.AsLookup()), c.address) << c.what;
    EXPECT_EQ(static_cast<int>(s.calls.size()), c.lookups) << c.what;
  }
}

TEST(LoadProbeAddresses, ResolvesTheFourSitesInOrder) {
  ScriptedLookup s;
  s.answers["a"] = {"10.0.0.1", "10.0.0.1"};
  s.answers["c"] = {"10.0.0.3", "10.0.0.33"};
  const std::array<ProbeSite, 4> sites{
      {{"a", "1.1.1.1"}, {"b", "2.2.2.2"}, {"c", "3.3.3.3"}, {"d", "4.4.4.4"}}};
  ProbeWindowData data;
  LoadProbeAddresses(data, sites, s.AsLookup());
  EXPECT_EQ(data.addresses, (std::array<std::string, 4>{"10.0.0.1", "2.2.2.2", "10.0.0.33", "4.4.4.4"}));
  EXPECT_EQ(s.calls, (std::vector<std::string>{"a", "a", "b", "c", "c", "d"}));
}

TEST(MeasureProbeSites, ProbesAllFourBeforeGivingTheTexts) {
  ProbeWindowData data;
  data.addresses = {"127.0.0.1", "", "192.0.2.1", "127.0.0.2"};
  std::vector<std::string> probed;
  const std::map<std::string, int32_t> times{{"127.0.0.1", 1}, {"", 9999}, {"192.0.2.1", 9999},
                                             {"127.0.0.2", 37}};
  const auto texts = MeasureProbeSites(data, [&](const std::string& a) {
    probed.push_back(a);
    return times.at(a);
  });
  EXPECT_EQ(probed, (std::vector<std::string>{"127.0.0.1", "", "192.0.2.1", "127.0.0.2"}));
  EXPECT_EQ(texts, (std::array<std::string, 4>{"1ms", "9999ms", "9999ms", "37ms"}));
  EXPECT_EQ(data.results, (std::array<int32_t, 4>{1, 9999, 9999, 37}));
}

TEST(LatencyText, IsDecimalFollowedByMs) {
  EXPECT_EQ(LatencyText(37), "37ms");
  EXPECT_EQ(LatencyText(9999), "9999ms");
  EXPECT_EQ(LatencyText(0), "0ms");
}

TEST(Form4Layout, ButtonsArePictureSizedAndRowsLieInTheWindow) {
  const ui::PixelRect window = ui::ToPixels(form4::kWindow);
  EXPECT_EQ(window.width, 383);
  EXPECT_EQ(window.height, 288);
  for (const ui::TwipsRect& b : {form4::kImage1, form4::kImage2}) {
    const ui::PixelRect p = ui::ToPixels(b);
    EXPECT_EQ(p.width, 73);
    EXPECT_EQ(p.height, 21);
    EXPECT_LE(p.top + p.height, window.height);
  }
  for (const ui::TwipsRect& l : {form4::kLabel9, form4::kLabel19, form4::kLabel1, form4::kLabel2,
                                 form4::kLabel3, form4::kLabel4, form4::kLabel5, form4::kLabel6}) {
    const ui::PixelRect p = ui::ToPixels(l);
    EXPECT_EQ(p.height, 17);
    EXPECT_LE(p.left + p.width, window.width);
  }
}

}  // namespace
}  // namespace corvane
