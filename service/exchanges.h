// The six exchanges with the service: version query, server list, remaining hours, on-line and
// off-line notices and the accounting report.
//
// Each exchange is first built as a FormRequest (server, port, page, body) and then handed to a
// Poster, which is PostForm in the program. Values go into the bodies as they stand: nothing is
// escaped; PostForm sends the text in the ANSI code page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvane {

// This client's version stamp; a version reply above it means the client is out of date.
inline constexpr int32_t kClientVersion = 20121001;

inline constexpr char kPageVersion[] = "clientversion.asp";
inline constexpr char kPageServerList[] = "serverlistnew.asp";
inline constexpr char kPageRemainingHours[] = "clientleftday.asp";
inline constexpr char kPageNotice[] = "clientrequest.asp";
inline constexpr char kPageAccounting[] = "clientaccounting.asp";

// The account server answers the version query and the server list on 443 (plain HTTP), the rest
// on 80; the backup server answers on 99.
inline constexpr char kPortAccountLists[] = "443";
inline constexpr char kPortAccountReports[] = "80";
inline constexpr char kPortBackup[] = "99";

// The reach codes: which server answered the version query at the login window's load.
inline constexpr char kReachAccount[] = "115";
inline constexpr char kReachBackup[] = "218";
inline constexpr char kReachNone[] = "101";

// One call of PostForm as data.
struct FormRequest {
    std::string host;
    std::string port;
    std::string page;
    std::string body;
    bool operator==(const FormRequest&) const = default;
};

// Posts a form and gives the reply body, or the empty text on failure (PostForm's contract).
using Poster = std::function<std::string(const std::string& host, const std::string& port,
                                         const std::string& page, const std::string& body)>;

std::string Post(const Poster& post, const FormRequest& request);

// --- who sends what ---

// The free account is the one whose user name is exactly FREE_USER (case counts).
[[nodiscard]] bool IsFreeAccount(std::string_view user, std::string_view freeUser);
// One of the two servers answered the version query ("115" or "218").
[[nodiscard]] bool ServiceAnswered(std::string_view reachCode);
// The remaining-hours query: paying accounts, whatever the reach code.
[[nodiscard]] bool SendsRemainingHours(std::string_view user, std::string_view freeUser);
// The minutely on-line notice: paying accounts when a server answered.
[[nodiscard]] bool SendsOnlineNotice(std::string_view user, std::string_view freeUser,
                                     std::string_view reachCode);
// The off-line notice and accounting report at the end of a session: as the on-line notice. (The
// off-line notice after a route failure goes out for every account and every reach code.)
[[nodiscard]] bool SendsSessionEndReports(std::string_view user, std::string_view freeUser,
                                          std::string_view reachCode);

// --- version query ---

enum class VersionVerdict {
    kCurrent,          // the client may run; strReachCode tells who answered
    kExpired,          // the account server has a newer version: open WEB_SITE's home page
    kExpiredAtBackup,  // the backup server has a newer version: open its home page on port 99
};

struct VersionOutcome {
    VersionVerdict verdict = VersionVerdict::kCurrent;
    std::string strReachCode;  // "115", "218" or "101"; empty when expired
    bool operator==(const VersionOutcome&) const = default;
};

[[nodiscard]] FormRequest VersionQueryRequest(std::string_view server, std::string_view port);

// The account server on 443 first; when its reply reads as 0 (no number, or no answer), the backup
// server on 99.
[[nodiscard]] VersionOutcome QueryVersion(const Poster& post, std::string_view accountServer,
                                          std::string_view backupServer);

// --- server list ---

enum class ServerListSource { kAccountServer, kBackupServer, kBuiltIn };

[[nodiscard]] ServerListSource ServerListSourceFor(std::string_view reachCode);

// The request for the reach code; nothing to ask under "101" (an empty host marks it).
[[nodiscard]] FormRequest ServerListRequest(std::string_view reachCode,
                                            std::string_view accountServer,
                                            std::string_view backupServer);

// The list text, or the empty text when no request is made ("101") or it failed. An empty text
// means the built-in servers; any other goes to ReadServerList.
[[nodiscard]] std::string FetchServerList(const Poster& post, std::string_view reachCode,
                                          std::string_view accountServer,
                                          std::string_view backupServer);

// --- remaining hours ---

[[nodiscard]] std::string RemainingHoursBody(std::string_view user);
[[nodiscard]] FormRequest RemainingHoursRequest(std::string_view accountServer,
                                                std::string_view user);
// The reply as received; IsHoursNumber tells whether it is shown.
[[nodiscard]] std::string AskRemainingHours(const Poster& post, std::string_view accountServer,
                                            std::string_view user);

// --- notices and report (their replies are not looked at) ---

[[nodiscard]] std::string OnlineNoticeBody(std::string_view user, std::string_view dialServer);
[[nodiscard]] FormRequest OnlineNoticeRequest(std::string_view accountServer,
                                              std::string_view user, std::string_view dialServer);
std::string SendOnlineNotice(const Poster& post, std::string_view accountServer,
                             std::string_view user, std::string_view dialServer);

[[nodiscard]] std::string OfflineNoticeBody(std::string_view user, std::string_view sessionId);
[[nodiscard]] FormRequest OfflineNoticeRequest(std::string_view accountServer,
                                               std::string_view user, std::string_view sessionId);
std::string SendOfflineNotice(const Poster& post, std::string_view accountServer,
                              std::string_view user, std::string_view sessionId);

// The session window's figures at the end of a session.
struct AccountingReport {
    std::string strUserName;
    std::string strStartDate;  // "2012-9-3 8:5:7"; its blanks go out as "n"
    int32_t lngKeepTime = 0;   // seconds
    int32_t lngLastSent = 0;
    int32_t lngLastReceived = 0;
    int32_t lngMaxSpeed = 0;
    std::string strServerIP;
    int16_t intWill = 0;  // 1 when the user ended the session with the disconnect command
};

// The start date as the report carries it: every blank replaced by "n".
[[nodiscard]] std::string ReportStartDate(std::string_view startDate);
[[nodiscard]] std::string AccountingReportBody(const AccountingReport& report);
[[nodiscard]] FormRequest AccountingReportRequest(std::string_view accountServer,
                                                  const AccountingReport& report);
std::string SendAccountingReport(const Poster& post, std::string_view accountServer,
                                 const AccountingReport& report);

}  // namespace corvane
