// How the login window takes its input, apart from Windows: which press of the connect button (or
// Enter) acts, where the focus starts, and what a message the window posted to itself does while
// a modal window (a notice, the probe window) has it disabled.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::form1 {

enum class ConnectPress {
  kDial,    // idle: prepare and dial
  kCancel,  // a dial is under way: hang it up
  kIgnore,  // the connection is up and waits for the dial watch's next tick to be handed over
};
// Between the notifier's "connected" (bDialing 0, bConnectDone 1) and the tick that hands the
// connection over, a press would start a second dial over the open one: it does nothing.
[[nodiscard]] ConnectPress DecideConnectPress(int32_t bDialing, int32_t bConnectDone);

// What the exit button and the unload (also at the end of Windows) do with the dial as the window
// goes. A connection that the notifier reported and the dial watch has not yet handed over to the
// session window belongs to nobody once the window is gone: it is hung up and its entry deleted,
// like a dial under way is hung up.
enum class ExitDial {
  kNothing,          // idle, or the connection was handed over
  kHangUp,           // a dial is under way
  kHangUpAndDelete,  // connected, the hand-over pending: hang up, then delete the entry "qvlx"
};
[[nodiscard]] ExitDial DecideExitDial(int32_t bDialing, int32_t bConnectDone);

// The focus at start: the password box when a user name is stored (one that is not only blanks),
// else the user name box.
[[nodiscard]] bool FocusStartsOnPassword(std::string_view storedName);

// Messages the login window posts to itself: Enter pressed on a control, the release of a mouse
// button on an option, and the redial of a load after a drop.
enum class PostedInput { kEnter, kOptionMouseUp, kRedial };
enum class PostedAction {
  kRun,
  kIgnore,  // the user's input reached a window that a modal window has disabled since
  kDefer,   // run it once the window is enabled again
};
[[nodiscard]] PostedAction OnPosted(PostedInput input, bool windowEnabled);

}  // namespace corvane::form1
