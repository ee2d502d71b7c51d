#include "login/login_input.h"

namespace corvane::form1 {

ConnectPress DecideConnectPress(int32_t bDialing, int32_t bConnectDone) {
  if (bConnectDone == 1) return ConnectPress::kIgnore;
  return bDialing == 0 ? ConnectPress::kDial : ConnectPress::kCancel;
}

ExitDial DecideExitDial(int32_t bDialing, int32_t bConnectDone) {
  if (bConnectDone == 1) return ExitDial::kHangUpAndDelete;
  return bDialing == 1 ? ExitDial::kHangUp : ExitDial::kNothing;
}

bool FocusStartsOnPassword(std::string_view storedName) {
  return storedName.find_first_not_of(' ') != std::string_view::npos;
}

PostedAction OnPosted(PostedInput input, bool windowEnabled) {
  if (windowEnabled) return PostedAction::kRun;
  return input == PostedInput::kRedial ? PostedAction::kDefer : PostedAction::kIgnore;
}

}  // namespace corvane::form1
