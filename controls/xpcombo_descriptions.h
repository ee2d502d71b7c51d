// The descriptions the list control publishes for its members, as a designer shows them.
#pragma once

#include <string_view>

namespace corvane {

// The description of `member`, or an empty text for a member that publishes none.
[[nodiscard]] std::string_view XPComboDescription(std::string_view member);

}  // namespace corvane
