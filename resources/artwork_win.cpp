#include "resources/artwork_win.h"

#include <cstring>

#include "ui/fonts_win.h"
#include "ui/text_draw_win.h"

namespace corvane::art {

ui::UniqueBitmap RenderArtwork(const Artwork& artwork) {
  const ui::Canvas& c = artwork.canvas;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = c.width();
  info.bmiHeader.biHeight = -c.height();  // rows top to bottom, as the canvas keeps them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  ui::UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || bits == nullptr) return {};
  // 0x00RRGGBB in memory order is blue, green, red, unused: the DIB's own layout.
  std::memcpy(bits, c.pixels().data(), c.pixels().size() * sizeof(ui::Rgb));

  ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  {
    ui::ScopedSelect select_bitmap(dc.get(), bitmap.get());
    for (const TextRun& run : artwork.texts) {
      ui::UniqueFont font = ui::MakeFont({run.size_px, run.bold, false});
      ui::ScopedSelect select_font(dc.get(), font.get());
      ::SetTextColor(dc.get(), RGB(ui::RedOf(run.colour), ui::GreenOf(run.colour),
                                   ui::BlueOf(run.colour)));
      ui::TextBox box;
      box.rect = RECT{run.box.left, run.box.top, run.box.left + run.box.width,
                      run.box.top + run.box.height};
      box.align = run.align == Align::kCentre ? ui::TextAlign::kCentre : ui::TextAlign::kLeft;
      box.wrap = run.wrap;
      box.line_step = run.line_step;
      ui::DrawTextInBox(dc.get(), run.text, box);
    }
    ::GdiFlush();
  }
  return bitmap;
}

}  // namespace corvane::art
