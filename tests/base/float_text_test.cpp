// Fraction texts to a number of significant digits: the same digits as the library's correctly
// rounded std::to_chars gives, for every value the generator can make and for others.
#include "base/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace corvane {
namespace {

// The library's answer: scientific notation with `significant` digits, rewritten in fixed
// notation without trailing zeros.
std::string Library(float value, int significant) {
    if (value == 0.0f) return "0";
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::scientific, significant - 1);
    const std::string text(buffer, r.ptr);
    const size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    if (exponent >= 0) return "1";
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

TEST(SignificantFractionTextTest, KnownTexts) {
    const struct {
        float value;
        size_t significant;
        const char* text;
    } cases[] = {
        {0.0f, 7, "0"},
        {0.5f, 7, "0.5"},
        {0.1f, 7, "0.1"},
        {0.123456789f, 7, "0.1234568"},  // rounded, not cut
        {0.99999994f, 7, "0.9999999"},   // the largest value below one: its eighth digit is a 4
        {0.99999994f, 6, "1"},           // the rounding carries up to one
        {0.099999994f, 6, "0.1"},        // a carry through the leading zero
        {1.0f / 16777216.0f, 7, "0.00000005960464"},
        {0.25f, 1, "0.2"},  // a tie goes to the even digit
        {0.75f, 1, "0.8"},
        {0.7055475f, 9, "0.705547512"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignificantFractionText(c.value, c.significant), c.text) << c.value << " " << c.significant;
    }
}

TEST(SignificantFractionTextTest, SameAsTheLibraryForTheGeneratorsValues) {
    // The generator's values are k / 2^24: the smallest ones, the largest, and a spread between.
    std::mt19937 generator(20121001);
    for (uint32_t i = 0; i < 20000; ++i) {
        uint32_t k = i < 4096 ? i : (i < 8192 ? (1u << 24) - 1 - (i - 4096) : generator() >> 8);
        const float value = static_cast<float>(k) * (1.0f / 16777216.0f);
        ASSERT_EQ(SignificantFractionText(value, 7), Library(value, 7)) << k;
    }
}

TEST(SignificantFractionTextTest, SameAsTheLibraryForOtherFractions) {
    for (const float value : {1e-10f, 3.3333333e-5f, 0.3f, 0.123456789f, std::nextafter(1.0f, 0.0f),
                              std::nextafter(0.5f, 0.0f), std::nextafter(0.5f, 1.0f), 0.001f, 0.015625f}) {
        for (const int significant : {1, 3, 7, 9}) {
            EXPECT_EQ(SignificantFractionText(value, static_cast<size_t>(significant)), Library(value, significant))
                << value << " " << significant;
        }
    }
}

}  // namespace
}  // namespace corvane
