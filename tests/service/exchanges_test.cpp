#include "service/exchanges.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace corvane {
namespace {

constexpr char kAccount[] = "account.test";
constexpr char kBackup[] = "backup.test";

// Answers by "host:port/page" and records every call.
struct RecordingPoster {
    std::map<std::string, std::string> replies;
    std::vector<FormRequest> calls;

    Poster AsPoster() {
        return [this](const std::string& host, const std::string& port, const std::string& page,
                      const std::string& body) {
            calls.push_back({host, port, page, body});
            auto it = replies.find(host + ":" + port + "/" + page);
            return it == replies.end() ? std::string() : it->second;
        };
    }
};

struct VersionCase {
    const char* label;
    std::optional<std::string> accountReply;  // nullopt: the server gives nothing
    std::optional<std::string> backupReply;
    VersionOutcome outcome;
    bool asksBackup;
};

class QueryVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(QueryVersionTest, DecidesTheReachCode) {
    const VersionCase& c = GetParam();
    RecordingPoster server;
    if (c.accountReply) server.replies["account.test:443/clientversion.asp"] = *c.accountReply;
    if (c.backupReply) server.replies["backup.test:99/clientversion.asp"] = *c.backupReply;

    EXPECT_EQ(QueryVersion(server.AsPoster(), kAccount, kBackup), c.outcome) << c.label;

    std::vector<FormRequest> expected = {{kAccount, "443", "clientversion.asp", ""}};
    if (c.asksBackup) expected.push_back({kBackup, "99", "clientversion.asp", ""});
    EXPECT_EQ(server.calls, expected) << c.label;
}

const VersionOutcome kAt115{VersionVerdict::kCurrent, "115"};
const VersionOutcome kAt218{VersionVerdict::kCurrent, "218"};
const VersionOutcome kAt101{VersionVerdict::kCurrent, "101"};
const VersionOutcome kExpired{VersionVerdict::kExpired, ""};
const VersionOutcome kExpiredAtBackup{VersionVerdict::kExpiredAtBackup, ""};

INSTANTIATE_TEST_SUITE_P(
    Replies, QueryVersionTest,
    ::testing::Values(
        VersionCase{"account has this version", "20121001", std::nullopt, kAt115, false},
        VersionCase{"account has an older one", "20110101", std::nullopt, kAt115, false},
        VersionCase{"account says a negative number", "-1", std::nullopt, kAt115, false},
        VersionCase{"account has a newer one", "20121002", "20121001", kExpired, false},
        VersionCase{"account silent, backup has this version", std::nullopt, "20121001", kAt218,
                    true},
        VersionCase{"account says 0, backup answers", "0", "20121001", kAt218, true},
        VersionCase{"account error page, backup answers", "<html>500</html>", "1", kAt218, true},
        VersionCase{"account silent, backup newer", std::nullopt, "20121002", kExpiredAtBackup,
                    true},
        VersionCase{"neither answers", std::nullopt, std::nullopt, kAt101, true},
        VersionCase{"both give no number", "oops", "", kAt101, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ServerListExchange, AsksTheServerOfTheReachCode) {
    RecordingPoster server;
    server.replies["account.test:443/serverlistnew.asp"] = "from account";
    server.replies["backup.test:99/serverlistnew.asp"] = "from backup";

    EXPECT_EQ(FetchServerList(server.AsPoster(), "115", kAccount, kBackup), "from account");
    EXPECT_EQ(FetchServerList(server.AsPoster(), "218", kAccount, kBackup), "from backup");
    EXPECT_EQ(FetchServerList(server.AsPoster(), "101", kAccount, kBackup), "");
    EXPECT_EQ(FetchServerList(server.AsPoster(), "", kAccount, kBackup), "");

    const std::vector<FormRequest> expected = {{kAccount, "443", "serverlistnew.asp", ""},
                                               {kBackup, "99", "serverlistnew.asp", ""}};
    EXPECT_EQ(server.calls, expected);
    EXPECT_EQ(ServerListSourceFor("115"), ServerListSource::kAccountServer);
    EXPECT_EQ(ServerListSourceFor("218"), ServerListSource::kBackupServer);
    EXPECT_EQ(ServerListSourceFor("101"), ServerListSource::kBuiltIn);
}

TEST(Exchanges, RequestsGoToTheAccountServerOnPort80WithTheirBodies) {
    AccountingReport report;
    report.strUserName = "vip user";
    report.strStartDate = "2012-9-3 8:5:7";
    report.lngKeepTime = 3725;
    report.lngLastSent = 123456;
    report.lngLastReceived = 7654321;
    report.lngMaxSpeed = 99999;
    report.strServerIP = "192.0.2.10";
    report.intWill = 1;

    struct Case {
        FormRequest request;
        FormRequest expected;
    } cases[] = {
        {RemainingHoursRequest(kAccount, "vip"),
         {kAccount, "80", "clientleftday.asp", "username=vip"}},
        {OnlineNoticeRequest(kAccount, "vip", "192.0.2.10"),
         {kAccount, "80", "clientrequest.asp", "type=online&username=vip&ServerIP=192.0.2.10"}},
        {OfflineNoticeRequest(kAccount, "vip", "20129385712345670.7055475"),
         {kAccount, "80", "clientrequest.asp",
          "type=offline&username=vip&SessionID=20129385712345670.7055475"}},
        {AccountingReportRequest(kAccount, report),
         {kAccount, "80", "clientaccounting.asp",
          "username=vip user&StartDate=2012-9-3n8:5:7&KeepTime=3725&BytesSend=123456"
          "&BytesReceived=7654321&MaxSpeed=99999&ServerIP=192.0.2.10&intWill=1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.request, c.expected) << c.expected.page;
}

TEST(Exchanges, ValuesGoInUnescaped) {
    // A blank stays a blank, "&" and "=" stay as they are, Chinese stays UTF-8 here (PostForm
    // converts it to the ANSI code page).
    EXPECT_EQ(RemainingHoursBody("a b&c=d"), "username=a b&c=d");
    EXPECT_EQ(OnlineNoticeBody("张三&x", " 192.0.2.1 "),
              "type=online&username=张三&x&ServerIP= 192.0.2.1 ");
    EXPECT_EQ(OfflineNoticeBody("", ""), "type=offline&username=&SessionID=");
}

TEST(Exchanges, AccountingReportFieldsInOrderWithNegativeNumbers) {
    AccountingReport report;
    report.strUserName = "u&v";
    report.strStartDate = "2012-12-31 23:59:59";
    report.lngKeepTime = 0;
    report.lngLastSent = -1;  // a 32-bit total that wrapped
    report.lngLastReceived = INT32_MIN;
    report.lngMaxSpeed = INT32_MAX;
    report.strServerIP = "";
    report.intWill = 0;
    EXPECT_EQ(AccountingReportBody(report),
              "username=u&v&StartDate=2012-12-31n23:59:59&KeepTime=0&BytesSend=-1"
              "&BytesReceived=-2147483648&MaxSpeed=2147483647&ServerIP=&intWill=0");
}

TEST(Exchanges, StartDateBlanksBecomeN) {
    EXPECT_EQ(ReportStartDate("2012-9-3 8:5:7"), "2012-9-3n8:5:7");
    EXPECT_EQ(ReportStartDate("2012-9-3n8:5:7"), "2012-9-3n8:5:7");
    EXPECT_EQ(ReportStartDate(" a  b "), "nannbn");
}

TEST(Exchanges, SendersPostTheirRequestAndGiveTheReply) {
    RecordingPoster server;
    server.replies["account.test:80/clientleftday.asp"] = " 120 ";
    server.replies["account.test:80/clientrequest.asp"] = "ok";
    EXPECT_EQ(AskRemainingHours(server.AsPoster(), kAccount, "vip"), " 120 ");
    EXPECT_EQ(SendOnlineNotice(server.AsPoster(), kAccount, "vip", "192.0.2.10"), "ok");
    EXPECT_EQ(SendOfflineNotice(server.AsPoster(), kAccount, "vip", "s1"), "ok");
    EXPECT_EQ(SendAccountingReport(server.AsPoster(), kAccount, AccountingReport{}), "");
    ASSERT_EQ(server.calls.size(), 4u);
    EXPECT_EQ(server.calls[0], RemainingHoursRequest(kAccount, "vip"));
    EXPECT_EQ(server.calls[1], OnlineNoticeRequest(kAccount, "vip", "192.0.2.10"));
    EXPECT_EQ(server.calls[2], OfflineNoticeRequest(kAccount, "vip", "s1"));
    EXPECT_EQ(server.calls[3], AccountingReportRequest(kAccount, AccountingReport{}));
}

struct WhoCase {
    const char* user;
    const char* reach;
    bool hours, online, endReports;
};

TEST(WhoSendsWhat, FreeAccountAndReachCode) {
    const char* freeUser = "mowl";
    const WhoCase cases[] = {
        {"vip", "115", true, true, true},
        {"vip", "218", true, true, true},
        {"vip", "101", true, false, false},
        {"vip", "", true, false, false},
        {"mowl", "115", false, false, false},
        {"mowl", "218", false, false, false},
        {"mowl", "101", false, false, false},
        {"Mowl", "115", true, true, true},    // case counts: a paying account
        {"mowl ", "115", true, true, true},   // so does a blank
    };
    for (const WhoCase& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.reach);
        EXPECT_EQ(IsFreeAccount(c.user, freeUser), !c.hours);
        EXPECT_EQ(SendsRemainingHours(c.user, freeUser), c.hours);
        EXPECT_EQ(SendsOnlineNotice(c.user, freeUser, c.reach), c.online);
        EXPECT_EQ(SendsSessionEndReports(c.user, freeUser, c.reach), c.endReports);
    }
}

}  // namespace
}  // namespace corvane
