// A wait of the calling thread that ends no earlier than asked, by the clock the system's own
// times are read from (GetTickCount on Windows). Sleep() alone may end up to one tick of the timer
// early by that clock; this sleeps again for what is left.
#pragma once

#include <cstdint>

namespace corvane {

void SleepAtLeast(uint32_t milliseconds);

}  // namespace corvane
