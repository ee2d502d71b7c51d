// Opening and closing the inner combo box's drop-down list (`ToggleDropDown`, steps 1 and 2).
#pragma once

#include <cstdint>
#include <functional>

namespace corvane {

inline constexpr unsigned kCbGetDroppedState = 0x0157;
inline constexpr unsigned kCbShowDropDown = 0x014F;
inline constexpr uintptr_t kWParamTrue = ~uintptr_t{0};  // True with every bit set
inline constexpr uintptr_t kWParamFalse = 0;

// Sends one message to the combo box and gives its answer.
using ComboSend = std::function<intptr_t(unsigned message, uintptr_t wParam, intptr_t lParam)>;

// Asks whether the list is open and sends the request that flips it. The first answer chooses the
// second message; no other result is looked at.
void ToggleDropDown(const ComboSend& send);

}  // namespace corvane
