#include "base/float_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace corvane {
namespace {

// The exact decimal fraction digits of a non-negative value below 1: value = mantissa * 2^-shift
// is mantissa * 5^shift / 10^shift, worked out in decimal digits.
std::vector<char> ExactFractionDigits(float value) {
    int exponent = 0;
    const float fraction = std::frexp(value, &exponent);  // value = fraction * 2^exponent
    uint32_t mantissa = static_cast<uint32_t>(std::ldexp(fraction, 24));
    int shift = 24 - exponent;
    while (shift > 0 && (mantissa & 1u) == 0) {
        mantissa >>= 1;
        --shift;
    }
    // mantissa * 5^shift, least significant digit first.
    std::vector<char> product;
    for (uint32_t m = mantissa; m != 0; m /= 10) product.push_back(static_cast<char>(m % 10));
    for (int i = 0; i < shift; ++i) {
        int carry = 0;
        for (char& d : product) {
            const int v = d * 5 + carry;
            d = static_cast<char>(v % 10);
            carry = v / 10;
        }
        for (; carry != 0; carry /= 10) product.push_back(static_cast<char>(carry % 10));
    }
    // shift fraction digits, most significant first (leading zeros where the product is shorter).
    std::vector<char> digits(static_cast<size_t>(shift), 0);
    for (size_t i = 0; i < product.size() && i < digits.size(); ++i) digits[digits.size() - 1 - i] = product[i];
    return digits;
}

// "0." and the first `count` digits rounded to nearest (ties to even); a carry out gives "1".
std::string Rounded(const std::vector<char>& digits, size_t count) {
    std::vector<char> kept(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(count));
    bool up = false;
    if (count < digits.size()) {
        const char next = digits[count];
        bool rest = false;
        for (size_t i = count + 1; i < digits.size(); ++i) rest = rest || digits[i] != 0;
        const bool odd = count > 0 && (kept.back() % 2) != 0;
        up = next > 5 || (next == 5 && (rest || odd));
    }
    for (size_t i = kept.size(); up && i > 0; --i) {
        if (++kept[i - 1] == 10) {
            kept[i - 1] = 0;
        } else {
            up = false;
        }
    }
    if (up) return "1";
    std::string text = "0.";
    for (const char d : kept) text += static_cast<char>('0' + d);
    return text;
}

}  // namespace

std::string SignificantFractionText(float value, size_t significant) {
    if (!(value > 0.0f)) return "0";
    if (!(value < 1.0f)) return "1";
    const std::vector<char> digits = ExactFractionDigits(value);
    size_t first = 0;
    while (first < digits.size() && digits[first] == 0) ++first;
    std::string text = Rounded(digits, std::min(first + significant, digits.size()));
    while (text.size() > 2 && text.back() == '0') text.pop_back();
    return text;
}

}  // namespace corvane
