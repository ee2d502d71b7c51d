#include "routes/dotted_quad.h"

#include <cstring>

namespace corvane::routes {

std::optional<uint32_t> ParseDottedQuad(std::string_view text) {
    unsigned char bytes[4] = {};
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != '.') return std::nullopt;
            ++at;
        }
        const std::size_t first = at;
        unsigned value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 3) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
        const std::size_t digits = at - first;
        // No digits, a fourth digit, a leading zero (octal to inet_addr) or more than 255.
        if (digits == 0 || (at < text.size() && text[at] >= '0' && text[at] <= '9')) return std::nullopt;
        if (digits > 1 && text[first] == '0') return std::nullopt;
        if (value > 255) return std::nullopt;
        bytes[part] = static_cast<unsigned char>(value);
    }
    if (at != text.size()) return std::nullopt;
    uint32_t address = 0;
    std::memcpy(&address, bytes, sizeof address);  // the first part first in memory
    return address;
}

}  // namespace corvane::routes
