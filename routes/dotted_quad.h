// The installer's own reading of a well-formed dotted quad ("a.b.c.d", four decimal numbers 0 to
// 255 without leading zeros), the form every item of the range tables has. Any other text is
// left to the platform's inet_addr, whose rules for it (octal and hexadecimal parts, fewer parts,
// text after a blank) this does not repeat.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace corvane::routes {

// The address in network byte order, as inet_addr gives it; none when the text is not exactly
// a well-formed dotted quad.
[[nodiscard]] std::optional<uint32_t> ParseDottedQuad(std::string_view text);

}  // namespace corvane::routes
