// PostForm on WinINet (module PostMessege).
#include "service/post_messege.h"

#include <windows.h>
#include <wininet.h>

#include "base/ansi.h"
#include "base/unique_handle.h"

namespace corvane {

namespace {

void CloseInternetHandle(HINTERNET h) {
    InternetCloseHandle(h);
}

using UniqueInternet = UniqueHandle<HINTERNET, nullptr, CloseInternetHandle>;

static_assert(kContentTypeFlags == (HTTP_ADDREQ_FLAG_REPLACE | HTTP_ADDREQ_FLAG_ADD));
static_assert(kRequestFlags == INTERNET_FLAG_RELOAD);

// The bounds of connect, send and receive. Set on the session, whose connection and request take
// them over on Windows, and again on the request itself, which is where Wine's WinINet reads them.
void SetTimeouts(HINTERNET h) {
    const struct {
        DWORD option;
        DWORD ms;
    } bounds[] = {{INTERNET_OPTION_CONNECT_TIMEOUT, kConnectTimeoutMs},
                  {INTERNET_OPTION_SEND_TIMEOUT, kSendTimeoutMs},
                  {INTERNET_OPTION_RECEIVE_TIMEOUT, kReceiveTimeoutMs}};
    for (const auto& b : bounds) {
        DWORD ms = b.ms;
        (void)InternetSetOptionA(h, b.option, &ms, sizeof ms);
    }
}

}  // namespace

std::string PostForm(const std::string& host, const std::string& port, const std::string& page,
                     const std::string& body) {
    const std::optional<uint16_t> portNumber = ParsePort(port);
    if (!portNumber) return {};
    const std::string ansiHost = ToAnsi(host);
    const std::string ansiTarget = ToAnsi(RequestTarget(page));
    std::string ansiBody = ToAnsi(body);

    // Declared in this order so that they close request, connection, session.
    UniqueInternet session(
        InternetOpenA(kPostAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) return {};
    SetTimeouts(session.get());
    UniqueInternet connection(InternetConnectA(session.get(), ansiHost.c_str(), *portNumber,
                                               nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return {};
    UniqueInternet request(HttpOpenRequestA(connection.get(), kPostVerb, ansiTarget.c_str(),
                                            kPostVersion, nullptr, nullptr, kRequestFlags, 0));
    if (!request) return {};
    SetTimeouts(request.get());

    // Neither result is looked at: a failed send shows as a failed first read.
    (void)HttpAddRequestHeadersA(request.get(), kContentTypeHeader,
                                 static_cast<DWORD>(sizeof(kContentTypeHeader) - 1),
                                 kContentTypeFlags);
    (void)HttpSendRequestA(request.get(), nullptr, 0,
                           ansiBody.empty() ? nullptr : ansiBody.data(),
                           static_cast<DWORD>(ansiBody.size()));

    // Each read takes what has arrived, up to the buffer: a blocking read of the whole buffer
    // could wait for a server that sends a byte now and then, past every bound.
    const std::string received = ReadWholeReply(
        [&](char* buffer, uint32_t size, uint32_t* got) {
            *got = 0;
            DWORD available = 0;
            if (!InternetQueryDataAvailable(request.get(), &available, 0, 0)) return false;
            if (available == 0) return true;  // the end of the reply
            DWORD read = 0;
            const BOOL ok = InternetReadFile(request.get(), buffer, available < size ? available : size, &read);
            *got = read;
            return ok != FALSE;
        },
        [] { return static_cast<uint32_t>(GetTickCount()); });
    // Converted after the last read, so that a double-byte character split between two reads
    // comes out whole, and run by run between the separators, so that a character cut from its
    // second byte cannot take the "," "#" or line end after it.
    std::string reply = FromAnsiKeepingSeparators(received);

    request.reset();
    connection.reset();
    session.reset();
    return reply;
}

}  // namespace corvane
