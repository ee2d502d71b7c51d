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

TEST(ReadWholeReply, AHugeOrEndlessReplyIsCutAtTheBoundAndNotSent) {
    // 5 MB, and a stream without end (here it gives up after 10000 reads, so that a reader
    // without the bound does not run for ever): reading stops with the first byte past the bound,
    // the rest is never asked for, and the cut reply counts as not sent.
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
        EXPECT_EQ(reply, "") << total;
        EXPECT_EQ(reads, static_cast<int>(kReplyLimit / kReadBufferSize) + 1) << total;
    }
}

TEST(ReadWholeReply, AReplyPastTheBoundInPartialReadsIsNotSent) {
    // Reads that take what has arrived: the bound falls inside a read. One byte past it is a cut
    // reply, however the bytes came; up to the bound and then the end is a whole one.
    struct Case {
        const char* label;
        std::vector<std::size_t> reads;  // bytes per read; the end follows
        bool whole;
    };
    const Case cases[] = {
        {"1000 a read, to 66000", std::vector<std::size_t>(66, 1000), false},
        {"1000 a read, then 536: exactly the bound", [] {
             std::vector<std::size_t> r(65, 1000);
             r.push_back(536);
             return r;
         }(), true},
        {"1000 a read, then 537: one byte past", [] {
             std::vector<std::size_t> r(65, 1000);
             r.push_back(537);
             return r;
         }(), false},
        {"the bound less one, then 2", {2047, 2048 * 31, 2}, false},
        {"the bound less one, then 1", {2047, 2048 * 31, 1}, true},
        {"the bound, then one byte", {kReplyLimit, 1}, false},
    };
    for (const Case& c : cases) {
        FakeReader reader;
        std::size_t total = 0;
        for (std::size_t n : c.reads) {
            // A count larger than the buffer stands for several reads of a full buffer.
            for (std::size_t left = n; left > 0;) {
                const std::size_t part = std::min(left, kReadBufferSize);
                reader.steps.push_back({std::string(part, 'p')});
                left -= part;
            }
            total += n;
        }
        const std::string reply = ReadWholeReply(reader);
        if (c.whole) {
            EXPECT_EQ(reply, std::string(total, 'p')) << c.label;
        } else {
            EXPECT_EQ(reply, "") << c.label;
            // Nothing is asked for after the read that went past the bound.
            EXPECT_EQ(reader.next, reader.steps.size()) << c.label;
            EXPECT_EQ(reader.asked.size(), reader.steps.size()) << c.label;
        }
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

TEST(ReadWholeReply, AReplyNotEndedByTheDeadlineIsNotSent) {
    // One millisecond clock; every read takes `step` ms. The read that would start at or after
    // the deadline is not made, and what arrived before it counts as not sent: the reply was cut.
    struct Case {
        uint32_t start;  // a clock near its wrap counts the same
        uint32_t step;
        int reads;
    };
    constexpr uint32_t tenth = kRequestDeadlineMs / 10;
    for (const Case c : {Case{0, tenth, 10}, Case{0xFFFFF000u, tenth, 10}, Case{5, 4 * tenth, 3},
                         Case{0, kRequestDeadlineMs, 1}}) {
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
        EXPECT_EQ(reply, "") << c.start << " " << c.step;
    }
}

TEST(ReadWholeReply, AReplyThatEndsBeforeTheDeadlineComesWhole) {
    // "125.5" sent as "12" and "5.5": whole when the end is read before the deadline, not sent
    // when the second part or the end comes after it.
    struct Case {
        const char* label;
        uint32_t second;  // when the second part arrives, ms after the start
        uint32_t end;     // when the read that finds the end returns
        const char* reply;
    };
    const uint32_t d = kRequestDeadlineMs;
    const Case cases[] = {
        {"both parts and the end in time", 100, 200, "125.5"},
        {"the end read just before the deadline", d - 2, d - 1, "125.5"},
        {"the second part after the deadline", d + 1000, d + 1001, ""},
        {"the second part in time, the end after it", d - 2, d + 1, ""},
    };
    for (const Case& c : cases) {
        uint32_t clock = 0;
        int reads = 0;
        const std::string reply = ReadWholeReply(
            [&](char* buffer, uint32_t, uint32_t* got) {
                switch (reads++) {
                    case 0:
                        std::copy_n("12", 2, buffer);
                        *got = 2;
                        break;
                    case 1:
                        clock = c.second;
                        std::copy_n("5.5", 3, buffer);
                        *got = 3;
                        break;
                    default:
                        clock = c.end;
                        *got = 0;
                }
                return true;
            },
            [&] { return clock; });
        EXPECT_EQ(reply, c.reply) << c.label;
    }
}

TEST(ReadWholeReply, TheDeadlineCountsFromTheRequestsStart) {
    // The connection and the send took most of the time: a reply that then needs longer than the
    // rest is cut, though its own reads took less than the deadline.
    uint32_t clock = 1000 + kRequestDeadlineMs - 300;
    int reads = 0;
    const std::string reply = ReadWholeReply(
        [&](char* buffer, uint32_t, uint32_t* got) {
            ++reads;
            clock += 200;
            buffer[0] = 'r';
            *got = 1;
            return true;
        },
        [&] { return clock; }, uint32_t{1000});
    EXPECT_EQ(reply, "");
    EXPECT_EQ(reads, 2);
}

TEST(ReadWholeReply, AFailedReadKeepsTheBytesUnlessTheDeadlineEndedIt) {
    // A read that fails after data is a read error, and what arrived is kept; a read that fails
    // at or past the deadline was ended by it (the watchdog closed the request), and the reply was
    // cut.
    for (const uint32_t failsAt : {uint32_t{500}, kRequestDeadlineMs - 1, kRequestDeadlineMs,
                                   kRequestDeadlineMs + 5000}) {
        uint32_t clock = 0;
        int reads = 0;
        const std::string reply = ReadWholeReply(
            [&](char* buffer, uint32_t, uint32_t* got) {
                if (reads++ == 0) {
                    std::copy_n("first", 5, buffer);
                    *got = 5;
                    return true;
                }
                clock = failsAt;
                *got = 0;
                return false;
            },
            [&] { return clock; });
        EXPECT_EQ(reply, failsAt < kRequestDeadlineMs ? "first" : "") << failsAt;
    }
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
