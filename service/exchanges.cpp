#include "service/exchanges.h"

#include "service/reply_numbers.h"

namespace corvane {

namespace {

FormRequest Request(std::string_view host, std::string_view port, std::string_view page,
                    std::string body) {
    return FormRequest{std::string(host), std::string(port), std::string(page), std::move(body)};
}

std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out.append(p);
    return out;
}

}  // namespace

std::string Post(const Poster& post, const FormRequest& request) {
    return post(request.host, request.port, request.page, request.body);
}

// --- who sends what ---

bool IsFreeAccount(std::string_view user, std::string_view freeUser) {
    return user == freeUser;
}

bool ServiceAnswered(std::string_view reachCode) {
    return reachCode == kReachAccount || reachCode == kReachBackup;
}

bool SendsRemainingHours(std::string_view user, std::string_view freeUser) {
    return !IsFreeAccount(user, freeUser);
}

bool SendsOnlineNotice(std::string_view user, std::string_view freeUser,
                       std::string_view reachCode) {
    return !IsFreeAccount(user, freeUser) && ServiceAnswered(reachCode);
}

bool SendsSessionEndReports(std::string_view user, std::string_view freeUser,
                            std::string_view reachCode) {
    return SendsOnlineNotice(user, freeUser, reachCode);
}

// --- version query ---

FormRequest VersionQueryRequest(std::string_view server, std::string_view port) {
    return Request(server, port, kPageVersion, {});
}

VersionOutcome QueryVersion(const Poster& post, std::string_view accountServer,
                            std::string_view backupServer) {
    const int32_t v =
        ReadVersionNumber(Post(post, VersionQueryRequest(accountServer, kPortAccountLists)));
    if (v > kClientVersion) return {VersionVerdict::kExpired, {}};
    if (v != 0) return {VersionVerdict::kCurrent, kReachAccount};

    const int32_t w = ReadVersionNumber(Post(post, VersionQueryRequest(backupServer, kPortBackup)));
    if (w > kClientVersion) return {VersionVerdict::kExpiredAtBackup, {}};
    return {VersionVerdict::kCurrent, w != 0 ? kReachBackup : kReachNone};
}

// --- server list ---

ServerListSource ServerListSourceFor(std::string_view reachCode) {
    if (reachCode == kReachAccount) return ServerListSource::kAccountServer;
    if (reachCode == kReachBackup) return ServerListSource::kBackupServer;
    return ServerListSource::kBuiltIn;
}

FormRequest ServerListRequest(std::string_view reachCode, std::string_view accountServer,
                              std::string_view backupServer) {
    switch (ServerListSourceFor(reachCode)) {
        case ServerListSource::kAccountServer:
            return Request(accountServer, kPortAccountLists, kPageServerList, {});
        case ServerListSource::kBackupServer:
            return Request(backupServer, kPortBackup, kPageServerList, {});
        case ServerListSource::kBuiltIn:
            break;
    }
    return {};
}

std::string FetchServerList(const Poster& post, std::string_view reachCode,
                            std::string_view accountServer, std::string_view backupServer) {
    if (ServerListSourceFor(reachCode) == ServerListSource::kBuiltIn) return {};
    return Post(post, ServerListRequest(reachCode, accountServer, backupServer));
}

// --- remaining hours ---

std::string RemainingHoursBody(std::string_view user) {
    return Join({"username=", user});
}

FormRequest RemainingHoursRequest(std::string_view accountServer, std::string_view user) {
    return Request(accountServer, kPortAccountReports, kPageRemainingHours,
                   RemainingHoursBody(user));
}

std::string AskRemainingHours(const Poster& post, std::string_view accountServer,
                              std::string_view user) {
    return Post(post, RemainingHoursRequest(accountServer, user));
}

// --- notices and report ---

std::string OnlineNoticeBody(std::string_view user, std::string_view dialServer) {
    return Join({"type=online&username=", user, "&ServerIP=", dialServer});
}

FormRequest OnlineNoticeRequest(std::string_view accountServer, std::string_view user,
                                std::string_view dialServer) {
    return Request(accountServer, kPortAccountReports, kPageNotice,
                   OnlineNoticeBody(user, dialServer));
}

std::string SendOnlineNotice(const Poster& post, std::string_view accountServer,
                             std::string_view user, std::string_view dialServer) {
    return Post(post, OnlineNoticeRequest(accountServer, user, dialServer));
}

std::string OfflineNoticeBody(std::string_view user, std::string_view sessionId) {
    return Join({"type=offline&username=", user, "&SessionID=", sessionId});
}

FormRequest OfflineNoticeRequest(std::string_view accountServer, std::string_view user,
                                 std::string_view sessionId) {
    return Request(accountServer, kPortAccountReports, kPageNotice,
                   OfflineNoticeBody(user, sessionId));
}

std::string SendOfflineNotice(const Poster& post, std::string_view accountServer,
                              std::string_view user, std::string_view sessionId) {
    return Post(post, OfflineNoticeRequest(accountServer, user, sessionId));
}

std::string ReportStartDate(std::string_view startDate) {
    std::string out(startDate);
    for (char& c : out) {
        if (c == ' ') c = 'n';
    }
    return out;
}

std::string AccountingReportBody(const AccountingReport& r) {
    return Join({"username=", r.strUserName,
                 "&StartDate=", ReportStartDate(r.strStartDate),
                 "&KeepTime=", std::to_string(r.lngKeepTime),
                 "&BytesSend=", std::to_string(r.lngLastSent),
                 "&BytesReceived=", std::to_string(r.lngLastReceived),
                 "&MaxSpeed=", std::to_string(r.lngMaxSpeed),
                 "&ServerIP=", r.strServerIP,
                 "&intWill=", std::to_string(r.intWill)});
}

FormRequest AccountingReportRequest(std::string_view accountServer,
                                    const AccountingReport& report) {
    return Request(accountServer, kPortAccountReports, kPageAccounting,
                   AccountingReportBody(report));
}

std::string SendAccountingReport(const Poster& post, std::string_view accountServer,
                                 const AccountingReport& report) {
    return Post(post, AccountingReportRequest(accountServer, report));
}

}  // namespace corvane
