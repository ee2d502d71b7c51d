#include "service/session_exchanges.h"

#include <gtest/gtest.h>

#include <vector>

#include "connection/session_context.h"
#include "system/config.h"

namespace corvane {
namespace {

class SessionExchangesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Configuration config = DefaultConfiguration();
        config.ACCOUNT_SERVER = "127.0.0.5";
        config.BACKUP_SERVER = "127.0.0.6";
        config.FREE_USER = "mowl";
        SetConfig(config);
        Session().strUserName = "vip";
        Session().strDialServer = "192.0.2.10";
        Session().strServerIP = "192.0.2.10";
        Session().strSessionID = "2012938570.5";
        Session().strReachCode = "115";
    }
    void TearDown() override { SetConfig(DefaultConfiguration()); }

    Poster Recorder() {
        return [this](const std::string& host, const std::string& port, const std::string& page,
                      const std::string& body) {
            calls.push_back({host, port, page, body});
            return std::string(reply);
        };
    }

    std::vector<FormRequest> calls;
    std::string reply;
};

TEST_F(SessionExchangesTest, TakeServersAndValuesFromConfigurationAndSession) {
    reply = "0";
    EXPECT_EQ(QueryServiceVersion(Recorder()), (VersionOutcome{VersionVerdict::kCurrent, "101"}));
    EXPECT_EQ(FetchSessionServerList(Recorder()), "0");
    (void)AskSessionRemainingHours(Recorder());
    SendSessionOnlineNotice(Recorder());
    SendSessionOfflineNotice(Recorder());
    SessionFigures figures;
    figures.strStartDate = "2012-9-3 8:5:7";
    figures.lngKeepTime = 60;
    figures.intWill = 1;
    SendSessionAccountingReport(Recorder(), figures);

    const std::vector<FormRequest> expected = {
        {"127.0.0.5", "443", "clientversion.asp", ""},
        {"127.0.0.6", "99", "clientversion.asp", ""},
        {"127.0.0.5", "443", "serverlistnew.asp", ""},
        {"127.0.0.5", "80", "clientleftday.asp", "username=vip"},
        {"127.0.0.5", "80", "clientrequest.asp", "type=online&username=vip&ServerIP=192.0.2.10"},
        {"127.0.0.5", "80", "clientrequest.asp", "type=offline&username=vip&SessionID=2012938570.5"},
        {"127.0.0.5", "80", "clientaccounting.asp",
         "username=vip&StartDate=2012-9-3n8:5:7&KeepTime=60&BytesSend=0&BytesReceived=0"
         "&MaxSpeed=0&ServerIP=192.0.2.10&intWill=1"},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(SessionExchangesTest, ConditionsFollowTheSessionUser) {
    EXPECT_TRUE(SessionIsPaying());
    EXPECT_TRUE(SessionSendsOnlineNotice());
    Session().strReachCode = "101";
    EXPECT_TRUE(SessionSendsRemainingHours());
    EXPECT_FALSE(SessionSendsEndReports());
    Session().strReachCode = "218";
    Session().strUserName = "mowl";
    EXPECT_FALSE(SessionIsPaying());
    EXPECT_FALSE(SessionSendsRemainingHours());
    EXPECT_FALSE(SessionSendsOnlineNotice());
    EXPECT_FALSE(SessionSendsEndReports());
}

}  // namespace
}  // namespace corvane
