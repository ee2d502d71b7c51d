// The button's four pictures as bitmaps, made once from the pixels of controls/xpcombo_pictures.h.
#include <array>

#include "controls/xpcombo.h"

namespace corvane {

namespace {

HBITMAP MakeBitmap(const ButtonPixels& pixels) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = kButtonPixels;
  bi.bmiHeader.biHeight = -kButtonPixels;  // rows from the top
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp || !bits) return bmp;
  constexpr int stride = (kButtonPixels * 3 + 3) & ~3;
  auto* rows = static_cast<uint8_t*>(bits);
  for (int y = 0; y < kButtonPixels; ++y) {
    for (int x = 0; x < kButtonPixels; ++x) {
      const size_t from = (static_cast<size_t>(y) * kButtonPixels + static_cast<size_t>(x)) * 3;
      uint8_t* to = rows + y * stride + x * 3;
      to[0] = pixels.rgb[from + 2];
      to[1] = pixels.rgb[from + 1];
      to[2] = pixels.rgb[from];
    }
  }
  GdiFlush();
  return bmp;
}

}  // namespace

HBITMAP XPCombo::PictureHandle(ButtonPicture picture) {
  // Img(0) to Img(3): shared by every instance for the life of the program.
  static const std::array<HBITMAP, 4> pictures = [] {
    std::array<HBITMAP, 4> made{};
    for (int i = 0; i < 4; ++i) made[static_cast<size_t>(i)] = MakeBitmap(DrawButtonPicture(static_cast<ButtonPicture>(i)));
    return made;
  }();
  return pictures[static_cast<size_t>(picture)];
}

}  // namespace corvane
