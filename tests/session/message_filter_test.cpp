#include "session/message_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::session {
namespace {

constexpr uint32_t kTaskbarCreated = 0xC0F3;  // a registered message's number

// Which functions user32 offers on each system, and the one the session window must ask.
TEST(MessageFilter, AsksTheNarrowestFilterThereIs) {
  struct Row {
    const char* system;
    bool windowFilter, processFilter;
    MessageFilterCall expected;
    std::vector<std::string> calls;
  };
  const std::vector<Row> rows = {
      {"Windows 7 and later", true, true, MessageFilterCall::kWindow, {"window 49395"}},
      {"Vista", false, true, MessageFilterCall::kProcess, {"process 49395"}},
      {"XP", false, false, MessageFilterCall::kNone, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.system);
    std::vector<std::string> calls;
    MessageFilterFunctions f;
    if (row.windowFilter) {
      f.allowForWindow = [&calls](uint32_t m) {
        calls.push_back("window " + std::to_string(m));
        return true;
      };
    }
    if (row.processFilter) {
      f.allowForProcess = [&calls](uint32_t m) {
        calls.push_back("process " + std::to_string(m));
        return true;
      };
    }
    EXPECT_EQ(AllowThroughMessageFilter(f, kTaskbarCreated), row.expected);
    EXPECT_EQ(calls, row.calls);
  }
}

TEST(MessageFilter, NoRegisteredMessageAsksNothing) {
  int calls = 0;
  MessageFilterFunctions f;
  f.allowForWindow = [&calls](uint32_t) { return ++calls, true; };
  f.allowForProcess = [&calls](uint32_t) { return ++calls, true; };
  EXPECT_EQ(AllowThroughMessageFilter(f, 0), MessageFilterCall::kNone);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace corvane::session
