// PostMessege: the module of PostForm, one synchronous HTTP form post to one page of one of the
// service's servers, and SplitUrl.
//
// The request goes out as a plain HTTP/1.0 POST of "/" + page (plain also on port 443) with the
// user agent "http generic", the content type "application/x-www-form-urlencoded" and the body in
// the system's ANSI code page. The reply is the answer's body, whatever its status, converted from
// the ANSI code page; every failure gives the empty text. No retry.
//
// Every request is bounded, so that a service that stalls ends like one that refuses and the
// blocked window waits only so long: connecting, sending and each wait for data give up after
// 10 s (kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs), and the reply is read for at most
// 10 s and 64 KiB (kReplyTimeLimitMs, kReplyLimit; a server list is under 4 KB). What would come
// after either bound is treated as not sent.
//
// The request's fixed parts and the read loop live here so that they can be tested natively; the
// WinINet calls are in post_messege_win.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

inline constexpr uint32_t kConnectTimeoutMs = 10000;
inline constexpr uint32_t kSendTimeoutMs = 10000;
inline constexpr uint32_t kReceiveTimeoutMs = 10000;
inline constexpr uint32_t kReplyTimeLimitMs = 10000;
inline constexpr std::size_t kReplyLimit = 64 * 1024;
static_assert(kReplyLimit % kReadBufferSize == 0, "every read asks for the whole buffer");

// The request target of a page: the page at the server's root.
[[nodiscard]] std::string RequestTarget(std::string_view page);

// A port as the callers pass it ("80", "99", "443"): decimal digits, 1 to 65535. Anything else
// gives nothing and the post fails with the empty text.
[[nodiscard]] std::optional<uint16_t> ParsePort(std::string_view port);

// Reads the reply: `read(buffer, size, &got)` is asked for kReadBufferSize bytes at a time until
// it fails or reads 0 bytes. Bytes already received are kept when a later read fails. Reading
// also stops once kReplyLimit bytes have arrived, and before a read that would start
// kReplyTimeLimitMs or more after the first one (`nowMs()`: a millisecond clock, which may wrap).
template <typename Read, typename Clock>
[[nodiscard]] std::string ReadWholeReply(Read&& read, Clock&& nowMs) {
    std::string received;
    char buffer[kReadBufferSize];
    const uint32_t start = static_cast<uint32_t>(nowMs());
    while (received.size() < kReplyLimit) {
        if (static_cast<uint32_t>(nowMs()) - start >= kReplyTimeLimitMs) break;
        uint32_t got = 0;
        if (!read(buffer, static_cast<uint32_t>(kReadBufferSize), &got) || got == 0) break;
        if (got > kReadBufferSize) got = kReadBufferSize;  // never trust a count past the buffer
        received.append(buffer, got);
    }
    if (received.size() > kReplyLimit) received.resize(kReplyLimit);
    return received;
}

// The same without the time bound (a clock that stands still).
template <typename Read>
[[nodiscard]] std::string ReadWholeReply(Read&& read) {
    return ReadWholeReply(std::forward<Read>(read), [] { return uint32_t{0}; });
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
