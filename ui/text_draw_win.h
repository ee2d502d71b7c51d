// Drawing texts in a box: one line, or wrapped lines of which only those that fit are shown.
#pragma once

#include <windows.h>

#include <string_view>

namespace corvane::ui {

enum class TextAlign { kLeft, kCentre, kRight };

struct TextBox {
  RECT rect{};
  TextAlign align = TextAlign::kLeft;
  bool wrap = false;
  int line_step = 0;  // 0: the font's height
};

// Draws UTF-8 text with the font and colour selected in `dc` (transparent background). A single
// line is centred vertically; wrapped lines start at the top and stop before the box's bottom.
void DrawTextInBox(HDC dc, std::string_view utf8, const TextBox& box);

// Whether DrawTextInBox shows every character of the text with the font selected in `dc`: a
// single line no wider than the box, or wrapped lines that all fit its height.
[[nodiscard]] bool TextFitsBox(HDC dc, std::string_view utf8, const TextBox& box);

}  // namespace corvane::ui
