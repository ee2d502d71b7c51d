// Turns the client's pictures into bitmaps, drawing their texts with the system's font.
#pragma once

#include "resources/artwork.h"
#include "ui/gdi_win.h"

namespace corvane::art {

[[nodiscard]] ui::UniqueBitmap RenderArtwork(const Artwork& artwork);

}  // namespace corvane::art
