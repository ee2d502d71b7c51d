// Stored definitions of list controls that the client's windows place.
#pragma once

#include "controls/property_bag.h"

namespace corvane {

// What the login window's definition holds for each of its four lists: the hint text, the font
// "宋体" 9 pt GB2312 and the locked flag, under lower-case keys, and nothing else of the control's.
[[nodiscard]] PropertyBag LoginListDefinition();

}  // namespace corvane
