// Breaking a text into the lines of a fixed box, for labels that wrap.
//
// Chinese text breaks between any two characters, except that a line never starts with closing
// punctuation; other text breaks at blanks, and a word wider than the box breaks where it must.
// Line ends in the text ("\r\n", "\n" or "\r") always break.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ui {

// Width in pixels of a run of UTF-8 text in the label's font.
using MeasureText = std::function<int(std::string_view utf8)>;

// The lines of `utf8` (UTF-8) in a box `width` pixels wide. Blanks at a line's end are dropped.
[[nodiscard]] std::vector<std::string> WrapText(std::string_view utf8, int width,
                                                const MeasureText& measure);

// How many whole lines of `line_height` pixels fit in a box `height` pixels high; at least one,
// so that a single line taller than its box still shows (clipped).
[[nodiscard]] int LinesThatFit(int height, int line_height);

}  // namespace corvane::ui
