#include "controls/dropdown_toggle.h"

namespace corvane {

void ToggleDropDown(const ComboSend& send) {
  const intptr_t dropped = send(kCbGetDroppedState, 0, 0);
  send(kCbShowDropDown, dropped == 0 ? kWParamTrue : kWParamFalse, 0);
}

}  // namespace corvane
