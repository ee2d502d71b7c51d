// The dial hand-off under real concurrency: one thread reports as the dial-up service does, the
// other reads as the dial watch does.
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

#include "connection/dial_function.h"
#include "connection/dial_texts.h"
#include "fake_ras.h"
#include "login/login_input.h"

namespace corvane {
namespace {

void NoWait(uint32_t) {}

TEST(HandOff, ReaderAlwaysSeesAWholeText) {
  testing::ScopedFakeRas ras;
  DialFunction::SetErrorWait(&NoWait);
  SessionContext& s = Session();
  s.bDialing.store(1);

  const uint32_t states[] = {0, 1, 2, 3, 5, 14, 4099, 8192, 8193};
  std::set<std::string> known = {""};
  for (uint32_t st : states) known.insert(ProgressText(st)->text);
  known.insert(ErrorText(691));
  known.insert(ErrorText(629));

  std::atomic<bool> stop{false};
  std::thread service([&] {
    for (int round = 0; round < 20000; ++round) {
      for (uint32_t st : states) DialFunction::DialProgress(0, st, 0);
      DialFunction::DialProgress(0, 2, round % 2 ? 691 : 629);
    }
    stop = true;
  });
  int torn = 0;
  while (!stop.load()) {
    if (!known.count(s.strDialState.Get())) ++torn;
    (void)s.intDialSeconds.fetch_add(1);
    if (s.bConnectDone.load() == 1) s.bConnectDone.store(0);
  }
  service.join();
  DialFunction::SetErrorWait(nullptr);
  EXPECT_EQ(torn, 0);
}

TEST(HandOff, ConnectDoneOnlyAfterDialingCleared) {
  testing::ScopedFakeRas ras;
  SessionContext& s = Session();
  constexpr int kDials = 20000;
  s.bDialing.store(1);
  std::thread service([&] {
    for (int dial = 0; dial < kDials; ++dial) {
      // The next dial's connected report comes once the watch has taken the last one.
      while (s.bConnectDone.load() != 0) std::this_thread::yield();
      DialFunction::DialProgress(0, 8192, 0);
    }
  });
  int early = 0;
  for (int taken = 0; taken < kDials;) {
    if (s.bConnectDone.load() != 1) continue;
    if (s.bDialing.load() != 0) ++early;
    ++taken;
    // The watch takes the hand-off and a new dial starts: dialing first, then the flag back to 0.
    s.bDialing.store(1);
    s.bConnectDone.store(0);
  }
  service.join();
  EXPECT_EQ(early, 0);
}


TEST(HandOff, APressDuringTheConnectedReportNeverFindsTheDialIdle) {
  testing::ScopedFakeRas ras;
  SessionContext& s = Session();
  constexpr int kDials = 20000;
  s.bConnectDone.store(0);
  s.bDialing.store(1);
  std::atomic<int> reported{0};
  std::thread service([&] {
    for (int dial = 0; dial < kDials; ++dial) {
      // The next dial is reported once the watch has taken the last one and a new dial is on.
      while (s.bConnectDone.load() != 0 || s.bDialing.load() != 1) std::this_thread::yield();
      DialFunction::DialProgress(0, 8192, 0);
      reported.store(dial + 1);
    }
  });
  int idle = 0;
  for (int taken = 0; taken < kDials;) {
    // A press (or Enter), as the connect command reads the flags; and the exit, which must find
    // the dial or the connection it hangs up.
    const DialFlagValues flags = s.dialFlags.Read();
    if (form1::DecideConnectPress(flags.bDialing, flags.bConnectDone) == form1::ConnectPress::kDial) ++idle;
    if (form1::DecideExitDial(flags.bDialing, flags.bConnectDone) == form1::ExitDial::kNothing) ++idle;
    if (s.bConnectDone.load() != 1 || reported.load() != taken + 1) continue;
    ++taken;
    // The watch takes the hand-over; the next dial starts.
    s.bConnectDone.store(0);
    s.bDialing.store(1);
  }
  service.join();
  EXPECT_EQ(idle, 0) << "presses that would have dialled over the connection";
}

}  // namespace
}  // namespace corvane
