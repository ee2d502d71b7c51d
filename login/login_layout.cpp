#include "login/login_layout.h"

namespace corvane::form1 {

ViewPlaces Toggle(const ViewPlaces& current, bool compactShown) {
  const int sign = compactShown ? 1 : -1;
  ViewPlaces next = current;
  next.buttonsTop += sign * kButtonsShift;
  next.probeTop += sign * kButtonsShift;
  next.frame2Top -= sign * kFrame2Shift;
  next.height += sign * kHeightShift;
  return next;
}

}  // namespace corvane::form1
