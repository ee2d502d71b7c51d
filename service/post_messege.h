// PostMessege: the module of PostForm, one synchronous HTTP form post to one page of one of the
// service's servers, and SplitUrl.
//
// The request goes out as a plain HTTP/1.0 POST of "/" + page (plain also on port 443) with the
// user agent "http generic", the content type "application/x-www-form-urlencoded" and the body in
// the system's ANSI code page. The reply is the answer's body, whatever its status, converted from
// the ANSI code page; every failure gives the empty text. No retry.
//
// Every request is bounded, so that a service that stalls ends like one that refuses and the
// blocked window waits only so long: each request has one deadline, kRequestDeadlineMs from its
// start to the last byte of its reply (connecting, sending, the reply's head and its body), and a
// reply is read up to kReplyLimit bytes (a server list is under 4 KB). When the deadline passes, a
// watchdog closes the request's handles, which ends a call of WinINet blocked on them. Connecting,
// sending and each wait for data are also bounded by WinINet's own time-outs (kConnectTimeoutMs,
// kSendTimeoutMs, kReceiveTimeoutMs). A reply that a bound cut (more than kReplyLimit bytes, or
// no end by the deadline) counts as not sent: the empty text, like a refused request; a reply whose
// connection fails after some bytes, before the deadline, is kept as it came.
//
// The request's fixed parts, the read loop and the closing of the handles live here so that they
// can be tested natively; the WinINet calls, bound at run time from the system folder
// (base/late_bound_inet_win.h), are in post_messege_win.cpp.
#pragma once

#include <atomic>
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
inline constexpr uint32_t kRequestDeadlineMs = 10000;
inline constexpr std::size_t kReplyLimit = 64 * 1024;
static_assert(kReplyLimit % kReadBufferSize == 0, "every read asks for the whole buffer");

// The request target of a page: the page at the server's root.
[[nodiscard]] std::string RequestTarget(std::string_view page);

// A port as the callers pass it ("80", "99", "443"): decimal digits, 1 to 65535. Anything else
// gives nothing and the post fails with the empty text.
[[nodiscard]] std::optional<uint16_t> ParsePort(std::string_view port);

// Reads the reply: `read(buffer, size, &got)` is asked for kReadBufferSize bytes at a time until
// it fails or reads 0 bytes (the end). Bytes already received are kept when a later read fails.
// A reply cut by a bound gives the empty text: one that brings more than kReplyLimit bytes
// (reading stops with the first byte past it), and one whose end has not been read by the
// request's deadline, kRequestDeadlineMs after `startMs` (no read starts at or after it, and one
// that returns then, failed or not, was ended or overtaken by it). `nowMs()` is a millisecond
// clock, which may wrap.
template <typename Read, typename Clock>
[[nodiscard]] std::string ReadWholeReply(Read&& read, Clock&& nowMs, uint32_t startMs) {
    const auto pastDeadline = [&] {
        return static_cast<uint32_t>(nowMs()) - startMs >= kRequestDeadlineMs;
    };
    std::string received;
    char buffer[kReadBufferSize];
    for (;;) {
        if (pastDeadline()) return {};
        uint32_t got = 0;
        const bool ok = read(buffer, static_cast<uint32_t>(kReadBufferSize), &got);
        if (pastDeadline()) return {};
        if (!ok || got == 0) return received;
        if (got > kReadBufferSize) got = kReadBufferSize;  // never trust a count past the buffer
        if (got > kReplyLimit - received.size()) return {};
        received.append(buffer, got);
    }
}

// The same with the deadline counted from now.
template <typename Read, typename Clock>
[[nodiscard]] std::string ReadWholeReply(Read&& read, Clock&& nowMs) {
    const uint32_t start = static_cast<uint32_t>(nowMs());
    return ReadWholeReply(std::forward<Read>(read), std::forward<Clock>(nowMs), start);
}

// The same without the deadline (a clock that stands still).
template <typename Read>
[[nodiscard]] std::string ReadWholeReply(Read&& read) {
    return ReadWholeReply(std::forward<Read>(read), [] { return uint32_t{0}; });
}

// The three handles of one request and their closing, each exactly once, last opened first: by
// the request when it ends, or by the watchdog when the deadline passes first (closing a handle
// ends a call blocked on it; the request then fails). The request's thread keeps and closes, the
// watchdog's thread expires; both may do so at the same time.
class RequestHandles {
public:
    enum Slot { kSession, kConnection, kRequest, kSlots };
    using Closer = void (*)(void* handle);

    explicit RequestHandles(Closer close) : close_(close) {}
    ~RequestHandles() { CloseAll(); }
    RequestHandles(const RequestHandles&) = delete;
    RequestHandles& operator=(const RequestHandles&) = delete;

    // Takes a handle just opened. False when there is nothing to go on with: the open failed
    // (null), or the deadline has passed, and the handle is closed (now or by the watchdog).
    bool Keep(Slot slot, void* handle) {
        if (handle == nullptr) return false;
        open_[slot].store(handle);
        if (!expired_.load()) return true;
        CloseOne(slot);
        return false;
    }

    // The watchdog's part: the deadline has passed; closes what is open.
    void Expire() {
        expired_.store(true);
        CloseAll();
    }

    [[nodiscard]] bool Expired() const { return expired_.load(); }

    // Closes what is still open.
    void CloseAll() {
        for (int slot = kSlots - 1; slot >= 0; --slot) CloseOne(static_cast<Slot>(slot));
    }

private:
    void CloseOne(Slot slot) {
        if (void* handle = open_[slot].exchange(nullptr)) close_(handle);
    }

    Closer close_;
    std::atomic<bool> expired_{false};
    std::atomic<void*> open_[kSlots] = {};
};

struct UrlParts {
    std::string host;
    std::string path;  // "/" included; empty when the host has no path after it
};

// Offered for callers that hold a whole address; the client itself does not use it. The host is
// the text from two characters after the first "/" up to the next "/"; the path is the rest.
// A text without any "/" gives empty parts.
[[nodiscard]] UrlParts SplitUrl(std::string_view url);

}  // namespace corvane
