#include "service/session_exchanges.h"

#include "connection/session_context.h"
#include "system/config.h"

namespace corvane {

bool SessionIsPaying() {
    return !IsFreeAccount(Session().strUserName, Config().FREE_USER);
}

bool SessionSendsRemainingHours() {
    return SendsRemainingHours(Session().strUserName, Config().FREE_USER);
}

bool SessionSendsOnlineNotice() {
    return SendsOnlineNotice(Session().strUserName, Config().FREE_USER, Session().strReachCode);
}

bool SessionSendsEndReports() {
    return SendsSessionEndReports(Session().strUserName, Config().FREE_USER,
                                  Session().strReachCode);
}

VersionOutcome QueryServiceVersion(const Poster& post) {
    return QueryVersion(post, Config().ACCOUNT_SERVER, Config().BACKUP_SERVER);
}

std::string FetchSessionServerList(const Poster& post) {
    return FetchServerList(post, Session().strReachCode, Config().ACCOUNT_SERVER,
                           Config().BACKUP_SERVER);
}

std::string AskSessionRemainingHours(const Poster& post) {
    return AskRemainingHours(post, Config().ACCOUNT_SERVER, Session().strUserName);
}

std::string SendSessionOnlineNotice(const Poster& post) {
    return SendOnlineNotice(post, Config().ACCOUNT_SERVER, Session().strUserName,
                            Session().strDialServer);
}

std::string SendSessionOfflineNotice(const Poster& post) {
    return SendOfflineNotice(post, Config().ACCOUNT_SERVER, Session().strUserName,
                             Session().strSessionID);
}

AccountingReport SessionAccountingReport(const SessionFigures& figures) {
    AccountingReport report;
    report.strUserName = Session().strUserName;
    report.strStartDate = figures.strStartDate;
    report.lngKeepTime = figures.lngKeepTime;
    report.lngLastSent = figures.lngLastSent;
    report.lngLastReceived = figures.lngLastReceived;
    report.lngMaxSpeed = figures.lngMaxSpeed;
    report.strServerIP = Session().strServerIP;
    report.intWill = figures.intWill;
    return report;
}

std::string SendSessionAccountingReport(const Poster& post, const SessionFigures& figures) {
    return SendAccountingReport(post, Config().ACCOUNT_SERVER, SessionAccountingReport(figures));
}

}  // namespace corvane
