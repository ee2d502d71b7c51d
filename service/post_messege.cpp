#include "service/post_messege.h"

namespace corvane {

std::string RequestTarget(std::string_view page) {
    std::string target = "/";
    target.append(page);
    return target;
}

std::optional<uint16_t> ParsePort(std::string_view port) {
    if (port.empty() || port.size() > 5) return std::nullopt;
    uint32_t value = 0;
    for (char c : port) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

UrlParts SplitUrl(std::string_view url) {
    const std::size_t slash = url.find('/');
    if (slash == std::string_view::npos) return {};
    const std::size_t start = slash + 2;
    if (start >= url.size()) return {};
    const std::string_view rest = url.substr(start);
    const std::size_t cut = rest.find('/');
    if (cut == std::string_view::npos) return {std::string(rest), {}};
    return {std::string(rest.substr(0, cut)), std::string(rest.substr(cut))};
}

}  // namespace corvane
