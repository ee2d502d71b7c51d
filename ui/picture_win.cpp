#include "ui/picture_win.h"

#include "ui/window_win.h"

namespace corvane::ui {

bool Picture::Create(Window& parent, int id, const PixelRect& place, bool visible) {
  return CreateChild(parent, L"CorvanePicture", id, place, visible);
}

void Picture::SetPicture(HBITMAP bitmap) {
  if (bitmap == picture_) return;  // no repaint, no flicker, when the picture stays
  picture_ = bitmap;
  Repaint();
}

void Picture::Hold(UniqueBitmap bitmap) {
  held_ = std::move(bitmap);
  SetPicture(held_.get());
}

void Picture::Paint(HDC dc, int width, int height) {
  PaintParentBackground(dc, width, height);
  if (picture_ == nullptr) return;
  BITMAP info{};
  ::GetObjectW(picture_, sizeof(info), &info);
  UniqueMemoryDc source(::CreateCompatibleDC(dc));
  ScopedSelect select(source.get(), picture_);
  ::BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
}

bool Picture::HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case STM_GETIMAGE:
      result = wp == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(picture_) : 0;
      return true;
    case STM_SETIMAGE:
      if (wp != IMAGE_BITMAP) return false;
      result = reinterpret_cast<LRESULT>(picture_);
      SetPicture(reinterpret_cast<HBITMAP>(lp));
      return true;
    default:
      return false;
  }
}

}  // namespace corvane::ui
