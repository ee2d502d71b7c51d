// Turns the client's pictures into bitmaps, drawing their texts with the system's font.
#pragma once

#include "resources/artwork.h"
#include "ui/gdi_win.h"

namespace corvane::art {

[[nodiscard]] ui::UniqueBitmap RenderArtwork(const Artwork& artwork);

// A colour of the palette as Windows takes it.
[[nodiscard]] inline COLORREF ToColorRef(ui::Rgb c) {
  return RGB(ui::RedOf(c), ui::GreenOf(c), ui::BlueOf(c));
}

}  // namespace corvane::art
