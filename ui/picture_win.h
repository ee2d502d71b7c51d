// A picture control (the Image of the window tables): shows a bitmap at its top-left corner over
// the window's background. Picture buttons are visible pictures whose bitmap the window swaps on
// mouse moves; holders are pictures that are never shown and only keep a bitmap for the buttons.
//
// The shown bitmap can be asked for from outside with STM_GETIMAGE (IMAGE_BITMAP), as of a
// static picture control, so that tests see which picture a button shows.
#pragma once

#include "ui/control_win.h"
#include "ui/gdi_win.h"

namespace corvane::ui {

class Picture : public Control {
 public:
  [[nodiscard]] bool Create(Window& parent, int id, const PixelRect& place, bool visible);

  // Shows `bitmap` (not owned).
  void SetPicture(HBITMAP bitmap);
  [[nodiscard]] HBITMAP picture() const { return picture_; }
  // Shows the picture another control holds.
  void CopyPictureFrom(const Picture& holder) { SetPicture(holder.picture()); }

  // For holders: keeps `bitmap` and shows it; the bitmap lives as long as this control.
  void Hold(UniqueBitmap bitmap);

 protected:
  void Paint(HDC dc, int width, int height) override;
  bool HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  HBITMAP picture_ = nullptr;
  UniqueBitmap held_;
};

}  // namespace corvane::ui
