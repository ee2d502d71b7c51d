#include "login/login_input.h"

#include <gtest/gtest.h>

namespace corvane::form1 {
namespace {

TEST(ConnectPressTest, PendingHandOverIgnoresThePress) {
  struct Case {
    int32_t bDialing, bConnectDone;
    ConnectPress expected;
  } cases[] = {
      {0, 0, ConnectPress::kDial},
      {1, 0, ConnectPress::kCancel},
      // The notifier reported the connection: it waits for the watch's tick, whatever bDialing says.
      {0, 1, ConnectPress::kIgnore},
      {1, 1, ConnectPress::kIgnore},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideConnectPress(c.bDialing, c.bConnectDone), c.expected) << c.bDialing << "," << c.bConnectDone;
  }
}

TEST(ExitDialTest, APendingHandOverIsHungUpAndItsEntryDeleted) {
  struct Case {
    int32_t bDialing, bConnectDone;
    ExitDial expected;
  } cases[] = {
      {0, 0, ExitDial::kNothing},
      {1, 0, ExitDial::kHangUp},
      // Connected and not yet handed over: nobody would own the connection after the exit.
      {0, 1, ExitDial::kHangUpAndDelete},
      {1, 1, ExitDial::kHangUpAndDelete},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecideExitDial(c.bDialing, c.bConnectDone), c.expected) << c.bDialing << "," << c.bConnectDone;
  }
}

TEST(FirstFocusTest, PasswordBoxWhenANameIsStored) {
  EXPECT_TRUE(FocusStartsOnPassword("alice"));
  EXPECT_TRUE(FocusStartsOnPassword(" bob "));
  EXPECT_FALSE(FocusStartsOnPassword(""));
  EXPECT_FALSE(FocusStartsOnPassword("   "));
}

TEST(PostedInputTest, UserInputIsDroppedAndTheRedialWaitsWhileDisabled) {
  for (const PostedInput input : {PostedInput::kEnter, PostedInput::kOptionMouseUp, PostedInput::kRedial}) {
    EXPECT_EQ(OnPosted(input, true), PostedAction::kRun);
  }
  EXPECT_EQ(OnPosted(PostedInput::kEnter, false), PostedAction::kIgnore);
  EXPECT_EQ(OnPosted(PostedInput::kOptionMouseUp, false), PostedAction::kIgnore);
  EXPECT_EQ(OnPosted(PostedInput::kRedial, false), PostedAction::kDefer);
}

}  // namespace
}  // namespace corvane::form1
