// The decimal text of a single-precision value in [0, 1) to at most `significant` significant
// digits, correctly rounded (ties to even), in fixed notation without trailing zeros: "0.5",
// "0.1234568" for 0.123456789 and seven digits, "0" for zero, "1" when the rounding carries up to
// one. It needs neither the library's floating-point formatting tables nor streams.
#pragma once

#include <cstddef>
#include <string>

namespace corvane {

[[nodiscard]] std::string SignificantFractionText(float value, size_t significant);

}  // namespace corvane
