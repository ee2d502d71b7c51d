// The system's font, in the sizes the windows and pictures use.
#pragma once

#include <windows.h>

#include "ui/gdi_win.h"

namespace corvane::ui {

struct FontSpec {
  int size_px = 12;  // character height in pixels
  bool bold = false;
  bool underline = false;
};

// The system's message font with the character set of the ANSI code page, so that Chinese texts
// find their glyphs; the size and style as given.
[[nodiscard]] UniqueFont MakeFont(const FontSpec& spec);

// The size of the windows' default font: 9 points at 96 DPI, as Chinese Windows uses it.
inline constexpr int kDefaultFontSize = 12;

}  // namespace corvane::ui
