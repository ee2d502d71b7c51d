// The texts the dial shows: one per reported dial state, one per dial-up error code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

struct DialStateText {
  const char* text;      // UTF-8
  bool restartsCount;  // the state sets intDialSeconds back to 0
};

// The text of a dial state, or nothing for a state that leaves the status as it is.
[[nodiscard]] std::optional<DialStateText> ProgressText(uint32_t rasconnstate);

// The text of a dial-up error code; a code without its own text gives the default text with the
// code appended in decimal.
[[nodiscard]] std::string ErrorText(uint32_t errorCode);

}  // namespace corvane
