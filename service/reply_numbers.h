// The two number readers of the service's replies: the version number of "clientversion.asp" and
// the remaining hours of "clientleftday.asp".
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

// The version reply as a 32-bit signed integer: optional blanks (space, tab, CR, LF) around an
// optional sign and decimal digits. Anything else - the empty reply, an error page, a fraction, a
// number beyond 32 bits - is no number and reads as 0, which the caller takes as no answer.
[[nodiscard]] int32_t ReadVersionNumber(std::string_view reply);

// Whether the whole remaining-hours reply reads as a number: optional blanks (space, tab, CR, LF)
// around an optional sign, digits and at most one decimal point, with at least one digit. The
// caller shows the number without the blanks around it.
[[nodiscard]] bool IsHoursNumber(std::string_view reply);

}  // namespace corvane
