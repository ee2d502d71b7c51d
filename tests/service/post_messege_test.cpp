#include "service/post_messege.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

TEST(PostFormParts, FixedTextsOfTheRequest) {
    EXPECT_STREQ(kPostAgent, "http generic");
    EXPECT_EQ(std::string(kContentTypeHeader),
              "Content-Type: application/x-www-form-urlencoded\r\n");
    EXPECT_EQ(RequestTarget("clientversion.asp"), "/clientversion.asp");
}

TEST(ParsePort, TakesDecimalPortsOnly) {
    EXPECT_EQ(ParsePort("80"), std::optional<uint16_t>(80));
    EXPECT_EQ(ParsePort("99"), std::optional<uint16_t>(99));
    EXPECT_EQ(ParsePort("443"), std::optional<uint16_t>(443));
    EXPECT_EQ(ParsePort("65535"), std::optional<uint16_t>(65535));
    for (const char* bad : {"", "0", "65536", "100000", "-1", "8o", " 80", "80 ", "0x50"}) {
        EXPECT_FALSE(ParsePort(bad).has_value()) << '"' << bad << '"';
    }
}

// A scripted reader: each step gives some bytes, or fails.
struct Step {
    std::string bytes;
    bool ok = true;
};

struct FakeReader {
    std::vector<Step> steps;
    std::size_t next = 0;
    std::vector<uint32_t> asked;

    bool operator()(char* buffer, uint32_t size, uint32_t* got) {
        asked.push_back(size);
        if (next >= steps.size()) {
            *got = 0;
            return true;
        }
        const Step& s = steps[next++];
        std::copy(s.bytes.begin(), s.bytes.end(), buffer);
        *got = static_cast<uint32_t>(s.bytes.size());
        return s.ok;
    }
};

TEST(ReadWholeReply, JoinsEveryReadUntilTheEmptyOne) {
    FakeReader reader{{{std::string(2048, 'a')}, {std::string(2048, 'b')}, {"tail"}}};
    const std::string reply = ReadWholeReply(reader);
    EXPECT_EQ(reply, std::string(2048, 'a') + std::string(2048, 'b') + "tail");
    // Three reads with data, the fourth reads 0 bytes; every read asks for the whole buffer.
    EXPECT_EQ(reader.asked, std::vector<uint32_t>(4, 2048));
}

TEST(ReadWholeReply, ExactlyOneBufferNeedsASecondRead) {
    FakeReader reader{{{std::string(2048, 'x')}}};
    EXPECT_EQ(ReadWholeReply(reader), std::string(2048, 'x'));
    EXPECT_EQ(reader.asked.size(), 2u);
}

TEST(ReadWholeReply, KeepsWhatArrivedBeforeAFailedRead) {
    FakeReader reader{{{"first"}, {"second"}, {"", false}, {"never"}}};
    EXPECT_EQ(ReadWholeReply(reader), "firstsecond");
    EXPECT_EQ(reader.asked.size(), 3u);
}

TEST(ReadWholeReply, AFailedFirstReadGivesTheEmptyText) {
    FakeReader reader{{{"", false}}};
    EXPECT_EQ(ReadWholeReply(reader), "");
}

TEST(ReadWholeReply, ACountPastTheBufferIsCutToTheBuffer) {
    int calls = 0;
    const std::string reply = ReadWholeReply([&](char* buffer, uint32_t size, uint32_t* got) {
        if (calls++) {
            *got = 0;
            return true;
        }
        std::fill(buffer, buffer + size, 'z');
        *got = size + 100;
        return true;
    });
    EXPECT_EQ(reply, std::string(2048, 'z'));
}

struct UrlCase {
    const char* url;
    const char* host;
    const char* path;
};

TEST(SplitUrl, HostAfterTheTwoSlashesAndTheRestAsPath) {
    const UrlCase cases[] = {
        {"http://www.corvane.example/help.asp", "www.corvane.example", "/help.asp"},
        {"http://192.0.2.1:99/a/b.asp?x=1", "192.0.2.1:99", "/a/b.asp?x=1"},
        {"http://host.example/", "host.example", "/"},
        {"http://host.example", "host.example", ""},
        {"no slash at all", "", ""},
        {"http:/", "", ""},
    };
    for (const UrlCase& c : cases) {
        const UrlParts parts = SplitUrl(c.url);
        EXPECT_EQ(parts.host, c.host) << c.url;
        EXPECT_EQ(parts.path, c.path) << c.url;
    }
}

}  // namespace
}  // namespace corvane
