#include "session/tray_icon_win.h"

#include <shellapi.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "base/late_bound_win.h"
#include "resources/session_artwork.h"

namespace corvane::session {

UniqueIcon MakeTrayIcon(int level) {
  const art::IconArtwork art = art::TrayIcon(level);
  const int size = art::kTrayIconSize;
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = size;
  header.bV5Height = -size;  // rows top to bottom
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = ::GetDC(nullptr);
  ui::UniqueBitmap colour(::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                             DIB_RGB_COLORS, &bits, nullptr, 0));
  ::ReleaseDC(nullptr, screen);
  if (!colour || bits == nullptr) return {};
  auto* out = static_cast<uint32_t*>(bits);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t alpha = static_cast<uint32_t>(ui::RedOf(art.coverage.At(x, y)));
      out[y * size + x] = (alpha << 24) | (art.colour.At(x, y) & 0x00FFFFFF);
    }
  }
  // The mask for shells that ignore the alpha channel: opaque where the disc covers half a pixel.
  std::array<uint16_t, art::kTrayIconSize> rows{};
  for (int y = 0; y < size; ++y) {
    uint16_t row = 0;
    for (int x = 0; x < size; ++x) {
      if (ui::RedOf(art.coverage.At(x, y)) < 128) row |= static_cast<uint16_t>(0x8000u >> x);
    }
    // Monochrome rows are WORD-aligned, most significant bit first, high byte first.
    rows[static_cast<size_t>(y)] = static_cast<uint16_t>((row >> 8) | (row << 8));
  }
  ui::UniqueBitmap mask(::CreateBitmap(size, size, 1, 1, rows.data()));
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.get();
  info.hbmMask = mask.get();
  return UniqueIcon(::CreateIconIndirect(&info));
}

bool NotifyIcon(uint32_t message, const NotifyIconRecord& record) {
  // The shell reads cbSize and takes the record in its first form; ours is exactly that form.
  NotifyIconRecord copy = record;
  return late::Shell_NotifyIconA(message, reinterpret_cast<PNOTIFYICONDATAA>(&copy)) != FALSE;
}

uint32_t HandleWord(const void* handle) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle));
}

}  // namespace corvane::session
