// PostForm on WinINet (module PostMessege).
#include "service/post_messege.h"

#include <windows.h>
#include <wininet.h>

#include "base/ansi.h"
#include "base/late_bound_inet_win.h"

namespace corvane {

namespace {

void CloseInternetHandle(void* h) {
    (void)late::InternetCloseHandle(static_cast<HINTERNET>(h));
}

// The request's deadline: a timer of the process's timer queue that expires the request's
// handles, from a thread of the queue, when the deadline passes before the request has ended.
// Its end waits for a run of the timer that has already begun, so that the handles outlive it.
class Watchdog {
public:
    explicit Watchdog(RequestHandles& handles) {
        // Without the timer the request is still bounded by WinINet's own time-outs.
        if (!CreateTimerQueueTimer(&timer_, nullptr, &Watchdog::Fire, &handles, kRequestDeadlineMs, 0,
                                   WT_EXECUTEONLYONCE)) {
            timer_ = nullptr;
        }
    }
    ~Watchdog() {
        if (timer_ != nullptr) (void)DeleteTimerQueueTimer(nullptr, timer_, INVALID_HANDLE_VALUE);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static void CALLBACK Fire(void* handles, BOOLEAN) { static_cast<RequestHandles*>(handles)->Expire(); }

    HANDLE timer_ = nullptr;
};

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
        (void)late::InternetSetOptionA(h, b.option, &ms, sizeof ms);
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

    // The deadline counts from here. The watchdog ends before the handles are closed.
    const DWORD start = GetTickCount();
    RequestHandles handles(CloseInternetHandle);
    Watchdog watchdog(handles);

    const HINTERNET session =
        late::InternetOpenA(kPostAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    if (!handles.Keep(RequestHandles::kSession, session)) return {};
    SetTimeouts(session);
    const HINTERNET connection = late::InternetConnectA(session, ansiHost.c_str(), *portNumber, nullptr,
                                                        nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    if (!handles.Keep(RequestHandles::kConnection, connection)) return {};
    const HINTERNET request = late::HttpOpenRequestA(connection, kPostVerb, ansiTarget.c_str(), kPostVersion,
                                                     nullptr, nullptr, kRequestFlags, 0);
    if (!handles.Keep(RequestHandles::kRequest, request)) return {};
    SetTimeouts(request);

    // Neither result is looked at: a failed send shows as a failed first read. A send that the
    // watchdog ended fails, and so does every call after it.
    (void)late::HttpAddRequestHeadersA(request, kContentTypeHeader,
                                       static_cast<DWORD>(sizeof(kContentTypeHeader) - 1), kContentTypeFlags);
    (void)late::HttpSendRequestA(request, nullptr, 0, ansiBody.empty() ? nullptr : ansiBody.data(),
                                 static_cast<DWORD>(ansiBody.size()));

    // Each read takes what has arrived, up to the buffer: a blocking read of the whole buffer
    // could wait for a server that sends a byte now and then, past every bound.
    const std::string received = ReadWholeReply(
        [&](char* buffer, uint32_t size, uint32_t* got) {
            *got = 0;
            DWORD available = 0;
            if (!late::InternetQueryDataAvailable(request, &available, 0, 0)) return false;
            if (available == 0) return true;  // the end of the reply
            DWORD read = 0;
            const BOOL ok = late::InternetReadFile(request, buffer, available < size ? available : size, &read);
            *got = read;
            return ok != FALSE;
        },
        [] { return static_cast<uint32_t>(GetTickCount()); }, static_cast<uint32_t>(start));
    // A reply that the deadline overtook is not taken, whatever the clock said.
    if (handles.Expired()) return {};
    // Converted after the last read, so that a double-byte character split between two reads
    // comes out whole, and run by run between the separators, so that a character cut from its
    // second byte cannot take the "," "#" or line end after it.
    std::string reply = FromAnsiKeepingSeparators(received);
    return reply;
}

}  // namespace corvane
