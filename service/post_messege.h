// PostMessege: the module of PostForm, one synchronous HTTP form post to one page of one of the
// service's servers, and SplitUrl.
//
// The request goes out as a plain HTTP/1.0 POST of "/" + page (plain also on port 443) with the
// user agent "http generic", the content type "application/x-www-form-urlencoded" and the body in
// the system's ANSI code page. The reply is the answer's body, whatever its status, converted from
// the ANSI code page; every failure gives the empty text. No retry, no time-out of our own.
//
// The request's fixed parts and the read loop live here so that they can be tested natively; the
// WinINet calls are in post_messege_win.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Texts are UTF-8. Windows build only.
[[nodiscard]] std::string PostForm(const std::string& host, const std::string& port,
                                   const std::string& page, const std::string& body);

inline constexpr char kPostAgent[] = "http generic";
inline constexpr char kPostVerb[] = "POST";
inline constexpr char kPostVersion[] = "HTTP/1.0";
inline constexpr char kContentTypeHeader[] = "Content-Type: application/x-www-form-urlencoded\r\n";
static_assert(sizeof(kContentTypeHeader) - 1 == 49, "the header is handed over with its length");
// HTTP_ADDREQ_FLAG_REPLACE | HTTP_ADDREQ_FLAG_ADD.
inline constexpr uint32_t kContentTypeFlags = 0xA0000000u;
// INTERNET_FLAG_RELOAD: the answer always comes from the server.
inline constexpr uint32_t kRequestFlags = 0x80000000u;
inline constexpr std::size_t kReadBufferSize = 2048;

// The request target of a page: the page at the server's root.
[[nodiscard]] std::string RequestTarget(std::string_view page);

// A port as the callers pass it ("80", "99", "443"): decimal digits, 1 to 65535. Anything else
// gives nothing and the post fails with the empty text.
[[nodiscard]] std::optional<uint16_t> ParsePort(std::string_view port);

// Reads the reply: `read(buffer, size, &got)` is asked for kReadBufferSize bytes at a time until
// it fails or reads 0 bytes. Bytes already received are kept when a later read fails.
template <typename Read>
[[nodiscard]] std::string ReadWholeReply(Read&& read) {
    std::string received;
    char buffer[kReadBufferSize];
    for (;;) {
        uint32_t got = 0;
        if (!read(buffer, static_cast<uint32_t>(kReadBufferSize), &got) || got == 0) break;
        if (got > kReadBufferSize) got = kReadBufferSize;  // never trust a count past the buffer
        received.append(buffer, got);
    }
    return received;
}

struct UrlParts {
    std::string host;
    std::string path;  // "/" included; empty when the host has no path after it
};

// Offered for callers that hold a whole address; the client itself does not use it. The host is
// the text from two characters after the first "/" up to the next "/"; the path is the rest.
// A text without any "/" gives empty parts.
[[nodiscard]] UrlParts SplitUrl(std::string_view url);

}  // namespace corvane
