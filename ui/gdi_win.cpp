#include "ui/gdi_win.h"

namespace corvane::ui {

BackBuffer::BackBuffer(HDC target, int width, int height) noexcept
    : target_(target), width_(width), height_(height), dc_(::CreateCompatibleDC(target)),
      bitmap_(::CreateCompatibleBitmap(target, width > 0 ? width : 1, height > 0 ? height : 1)) {
  old_ = ::SelectObject(dc_.get(), bitmap_.get());
}

BackBuffer::~BackBuffer() { ::SelectObject(dc_.get(), old_); }

void BackBuffer::Present() const {
  ::BitBlt(target_, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

}  // namespace corvane::ui
