// The installer's own dotted-quad reading against the platform's inet_addr (the C library's,
// which reads these texts as Windows' does): the same address for every well-formed quad, and
// no answer of its own for anything else, which then goes to inet_addr.
#include "routes/dotted_quad.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <string>

namespace corvane::routes {
namespace {

uint32_t Platform(const std::string& text) { return ::inet_addr(text.c_str()); }

TEST(DottedQuadTest, WellFormedQuadsGiveThePlatformsAddress) {
    for (const std::string text : {"0.0.0.0", "1.2.3.4", "10.0.0.1", "172.24.3.7", "255.255.255.0", "192.168.100.200",
                                   "1.0.0.0", "9.99.199.255", "223.255.254.0", "255.255.255.255"}) {
        const std::optional<uint32_t> own = ParseDottedQuad(text);
        ASSERT_TRUE(own.has_value()) << text;
        EXPECT_EQ(*own, Platform(text)) << text;
    }
    // 255.255.255.255 is a real address, the same bits as inet_addr's "no address".
    EXPECT_EQ(ParseDottedQuad("255.255.255.255"), 0xFFFFFFFFu);
}

TEST(DottedQuadTest, EveryAddressOfOneByteRange) {
    for (int n = 0; n < 256; ++n) {
        const std::string text = "10." + std::to_string(n) + "." + std::to_string(255 - n) + "." + std::to_string(n);
        ASSERT_EQ(ParseDottedQuad(text), Platform(text)) << text;
    }
}

TEST(DottedQuadTest, OtherTextsAreLeftToThePlatform) {
    // Blanks, bad texts and the forms inet_addr reads by rules of its own (octal, hexadecimal,
    // fewer parts, text after a blank).
    for (const std::string text :
         {"", " ", "  1.2.3.4", "1.2.3.4 ", "1.2.3.4 mask", "1.2.3.4\t", "1.2.3", "1.2", "1", "1.2.3.4.5", "1..3.4",
          ".1.2.3", "1.2.3.", "256.1.1.1", "1.2.3.256", "1000.1.1.1", "01.2.3.4", "1.2.3.010", "0x7f.0.0.1",
          "0x7f000001", "127.1", "mask", "bogus", "255.0.0.x", "-1.2.3.4", "+1.2.3.4", "1.2.3.4x", "１.2.3.4"}) {
        EXPECT_FALSE(ParseDottedQuad(text).has_value()) << '"' << text << '"';
    }
}

TEST(DottedQuadTest, ResultsStayThoseOfThePlatformForEveryText) {
    // What the installer converts: its own answer where it has one, else the platform's.
    for (const std::string text : {"1.2.3.4", "", " ", "1.2.3.4 mask", "01.2.3.4", "0x7f.0.0.1", "127.1", "300.1.2.0",
                                   "bogus", "255.255.255.255", "0.0.0.0", "1.2.3"}) {
        const uint32_t converted = ParseDottedQuad(text).value_or(Platform(text));
        EXPECT_EQ(converted, Platform(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace corvane::routes
