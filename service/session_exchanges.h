// The exchanges as the windows make them: servers from the configuration, the user name, dialled
// server, session identifier and reach code from the session context.
#pragma once

#include <cstdint>
#include <string>

#include "service/exchanges.h"

namespace corvane {

// Whether the session's user (strUserName) is a paying account, and what it sends.
[[nodiscard]] bool SessionIsPaying();
[[nodiscard]] bool SessionSendsRemainingHours();
[[nodiscard]] bool SessionSendsOnlineNotice();
[[nodiscard]] bool SessionSendsEndReports();

// The version query of the login window's load. Does not store the reach code: the caller puts
// strReachCode in place when the outcome is kCurrent.
[[nodiscard]] VersionOutcome QueryServiceVersion(const Poster& post);

// The server-list text for strReachCode (empty: use the built-in servers, or read it with
// ReadServerList).
[[nodiscard]] std::string FetchSessionServerList(const Poster& post);

// "clientleftday.asp" for strUserName; the reply as received.
[[nodiscard]] std::string AskSessionRemainingHours(const Poster& post);

// "clientrequest.asp": type=online with strDialServer, type=offline with strSessionID.
std::string SendSessionOnlineNotice(const Poster& post);
std::string SendSessionOfflineNotice(const Poster& post);

// The session window's own figures; user name and ServerIP come from the session context.
struct SessionFigures {
    std::string strStartDate;
    int32_t lngKeepTime = 0;
    int32_t lngLastSent = 0;
    int32_t lngLastReceived = 0;
    int32_t lngMaxSpeed = 0;
    int16_t intWill = 0;
};

[[nodiscard]] AccountingReport SessionAccountingReport(const SessionFigures& figures);
std::string SendSessionAccountingReport(const Poster& post, const SessionFigures& figures);

}  // namespace corvane
