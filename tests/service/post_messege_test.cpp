#include "service/post_messege.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(ReadWholeReply, AHugeOrEndlessReplyIsReadOnlyUpToTheBound) {
    // 5 MB, and a stream without end (here it gives up after 10000 reads, so that a reader
    // without the bound does not run for ever): reading stops at the bound, the rest is never
    // asked for.
    for (const std::size_t total : {std::size_t{5} << 20, std::size_t{0}}) {
        std::size_t sent = 0;
        int reads = 0;
        const std::string reply = ReadWholeReply([&](char* buffer, uint32_t size, uint32_t* got) {
            if (++reads > 10000) return false;
            uint32_t n = size;
            if (total && total - sent < n) n = static_cast<uint32_t>(total - sent);
            std::fill(buffer, buffer + n, static_cast<char>('a' + reads % 26));
            sent += n;
            *got = n;
            return true;
        });
        EXPECT_EQ(reply.size(), kReplyLimit) << total;
        EXPECT_EQ(reads, static_cast<int>(kReplyLimit / kReadBufferSize)) << total;
        EXPECT_EQ(reply.back(), static_cast<char>('a' + reads % 26)) << total;
    }
}

TEST(ReadWholeReply, AReplyOfExactlyTheBoundOrJustUnderComesWhole) {
    for (const std::size_t size : {kReplyLimit, kReplyLimit - 1, std::size_t{4000}}) {
        FakeReader reader;
        for (std::size_t left = size; left > 0;) {
            const std::size_t n = std::min(left, kReadBufferSize);
            reader.steps.push_back({std::string(n, 'q')});
            left -= n;
        }
        EXPECT_EQ(ReadWholeReply(reader), std::string(size, 'q')) << size;
    }
}

TEST(ReadWholeReply, ReadingStopsOnceTheReplyHasTakenTooLong) {
    // One millisecond clock; every read takes `step` ms. The read that would start at or after
    // the limit is not made; what arrived before it is kept.
    struct Case {
        uint32_t start;  // a clock near its wrap counts the same
        uint32_t step;
        int reads;
    };
    constexpr uint32_t tenth = kReplyTimeLimitMs / 10;
    for (const Case c : {Case{0, tenth, 10}, Case{0xFFFFF000u, tenth, 10}, Case{5, 4 * tenth, 3},
                         Case{0, kReplyTimeLimitMs, 1}}) {
        uint32_t clock = c.start;
        int reads = 0;
        const std::string reply = ReadWholeReply(
            [&](char* buffer, uint32_t, uint32_t* got) {
                ++reads;
                clock += c.step;
                buffer[0] = 't';
                *got = 1;
                return true;
            },
            [&] { return clock; });
        EXPECT_EQ(reads, c.reads) << c.start << " " << c.step;
        EXPECT_EQ(reply, std::string(static_cast<std::size_t>(c.reads), 't'));
    }
}

TEST(ReadWholeReply, AFirstReadThatTakesLongStillCounts) {
    // The first read waits for the first data under the receive time-out, not the reply's limit.
    uint32_t clock = 0;
    int reads = 0;
    const std::string reply = ReadWholeReply(
        [&](char* buffer, uint32_t, uint32_t* got) {
            clock += kReplyTimeLimitMs + 1;
            *got = 0;
            if (reads++) return true;
            buffer[0] = '7';
            *got = 1;
            return true;
        },
        [&] { return clock; });
    EXPECT_EQ(reply, "7");
    EXPECT_EQ(reads, 1);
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
