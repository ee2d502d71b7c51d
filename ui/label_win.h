// A label: a text over the window's background (transparent), in one line or wrapped inside its
// fixed box, whose colour and underline the window changes by code. Its text is the child
// window's text (WM_GETTEXT gives it).
#pragma once

#include <string>
#include <string_view>

#include "ui/control_win.h"
#include "ui/fonts_win.h"
#include "ui/text_draw_win.h"

namespace corvane::ui {

struct LabelStyle {
  TextAlign align = TextAlign::kLeft;
  bool wrap = false;  // wrap inside the box; what does not fit is not shown
  COLORREF colour = RGB(0, 0, 0);
  int size_px = kDefaultFontSize;
  bool bold = false;
  int line_step = 0;  // distance of wrapped lines; 0 takes the font's height
  // A text that does not fit the box as styled is drawn smaller until it fits: a bold one at
  // regular weight first, then a pixel smaller at a time down to this size. 0: always as styled.
  int min_size_px = 0;
};

class Label : public Control {
 public:
  [[nodiscard]] bool Create(Window& parent, int id, const PixelRect& place,
                            std::string_view text, const LabelStyle& style);

  void SetText(std::string_view utf8);
  [[nodiscard]] std::string Text() const;

  void SetColour(COLORREF colour);
  [[nodiscard]] COLORREF colour() const { return style_.colour; }
  void SetUnderline(bool underline);
  [[nodiscard]] bool underline() const { return underline_; }

 protected:
  void Paint(HDC dc, int width, int height) override;
  bool HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

 private:
  // The font as styled, or the first smaller one (as min_size_px allows) the text fits in.
  void MakeFont();
  [[nodiscard]] TextBox Box(int width, int height) const;

  LabelStyle style_;
  bool underline_ = false;
  UniqueFont font_;
};

}  // namespace corvane::ui
