// A console tool for the end-to-end tests: runs PostForm or one exchange against the stand-in and
// prints the outcome. Texts on the command line are "x" followed by the hex of their UTF-8 bytes,
// and replies are printed the same way, so that no console code page gets in between.
//
//   service_post_tool post HOST PORT PAGE BODY          -> reply X
//   service_post_tool version ACCOUNT BACKUP            -> verdict N reach X
//   service_post_tool list REACH ACCOUNT BACKUP         -> reply X servers CNC TEL | builtin
//   service_post_tool hours ACCOUNT USER                -> reply X number 0|1
//   service_post_tool online ACCOUNT USER SERVER        -> reply X
//   service_post_tool offline ACCOUNT USER SESSION      -> reply X
//   service_post_tool accounting ACCOUNT USER START KEEP SENT RECEIVED MAX SERVER WILL -> reply X
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "service/exchanges.h"
#include "service/post_messege.h"
#include "service/reply_numbers.h"
#include "service/server_list.h"

namespace {

using namespace corvane;

std::string Unhex(const std::string& arg) {
    if (arg.empty() || arg[0] != 'x') return arg;  // plain ASCII as it stands
    std::string out;
    for (std::size_t i = 1; i + 1 < arg.size(); i += 2) {
        out.push_back(static_cast<char>(std::strtoul(arg.substr(i, 2).c_str(), nullptr, 16)));
    }
    return out;
}

std::string Hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out = "x";
    for (unsigned char c : text) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

std::vector<std::string> Arguments() {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(Unhex(Narrow(wide[i])));
    LocalFree(wide);
    return args;
}

int Usage() {
    std::fputs("usage: see the top of post_tool_win.cpp\n", stderr);
    return 2;
}

}  // namespace

int main() {
    const std::vector<std::string> a = Arguments();
    if (a.size() < 2) return Usage();
    const std::string& command = a[1];
    const Poster post = PostForm;
    std::string out;

    if (command == "post" && a.size() == 6) {
        out = "reply " + Hex(PostForm(a[2], a[3], a[4], a[5]));
    } else if (command == "version" && a.size() == 4) {
        const VersionOutcome v = QueryVersion(post, a[2], a[3]);
        out = "verdict " + std::to_string(static_cast<int>(v.verdict)) + " reach " +
              Hex(v.strReachCode);
    } else if (command == "list" && a.size() == 5) {
        const std::string reply = FetchServerList(post, a[2], a[3], a[4]);
        out = "reply " + Hex(reply);
        if (const std::optional<ServerList> list = ReadServerList(reply)) {
            out += " servers " + std::to_string(list->cncList.size()) + " " +
                   std::to_string(list->telList.size());
        } else {
            out += " builtin";
        }
    } else if (command == "hours" && a.size() == 4) {
        const std::string reply = AskRemainingHours(post, a[2], a[3]);
        out = "reply " + Hex(reply) + " number " + (IsHoursNumber(reply) ? "1" : "0");
    } else if (command == "online" && a.size() == 5) {
        out = "reply " + Hex(SendOnlineNotice(post, a[2], a[3], a[4]));
    } else if (command == "offline" && a.size() == 5) {
        out = "reply " + Hex(SendOfflineNotice(post, a[2], a[3], a[4]));
    } else if (command == "accounting" && a.size() == 11) {
        AccountingReport r;
        r.strUserName = a[3];
        r.strStartDate = a[4];
        r.lngKeepTime = std::atoi(a[5].c_str());
        r.lngLastSent = std::atoi(a[6].c_str());
        r.lngLastReceived = std::atoi(a[7].c_str());
        r.lngMaxSpeed = std::atoi(a[8].c_str());
        r.strServerIP = a[9];
        r.intWill = static_cast<int16_t>(std::atoi(a[10].c_str()));
        out = "reply " + Hex(SendAccountingReport(post, a[2], r));
    } else {
        return Usage();
    }
    std::printf("%s\n", out.c_str());
    return 0;
}
