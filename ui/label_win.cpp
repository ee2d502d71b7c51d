#include "ui/label_win.h"

#include <vector>

#include "base/ansi.h"
#include "ui/window_win.h"

namespace corvane::ui {

bool Label::Create(Window& parent, int id, const PixelRect& place, std::string_view text,
                   const LabelStyle& style) {
  style_ = style;
  underline_ = false;
  MakeFont();
  if (!CreateChild(parent, L"CorvaneLabel", id, place, true)) return false;
  SetText(text);
  return true;
}

void Label::SetText(std::string_view utf8) {
  if (hwnd() == nullptr) return;
  if (Text() == utf8) return;  // the same text: nothing to store or paint
  ::SetWindowTextW(hwnd(), Widen(utf8).c_str());
}

std::string Label::Text() const {
  if (hwnd() == nullptr) return {};
  const int n = ::GetWindowTextLengthW(hwnd());
  std::vector<wchar_t> buffer(static_cast<size_t>(n) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd(), buffer.data(), n + 1);
  buffer[static_cast<size_t>(got < 0 ? 0 : (got > n ? n : got))] = L'\0';
  return Narrow(buffer.data());
}

void Label::SetColour(COLORREF colour) {
  if (colour == style_.colour) return;
  style_.colour = colour;
  Repaint();
}

void Label::SetUnderline(bool underline) {
  if (underline == underline_) return;
  underline_ = underline;
  MakeFont();
  Repaint();
}

void Label::MakeFont() {
  font_ = ui::MakeFont(FontSpec{style_.size_px, style_.bold, underline_});
}

void Label::Paint(HDC dc, int width, int height) {
  PaintParentBackground(dc, width, height);
  ScopedSelect select(dc, font_.get());
  ::SetTextColor(dc, style_.colour);
  TextBox box;
  box.rect = RECT{0, 0, width, height};
  box.align = style_.align;
  box.wrap = style_.wrap;
  box.line_step = style_.line_step;
  DrawTextInBox(dc, Text(), box);
}

bool Label::HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  if (msg != WM_SETTEXT) return false;
  result = ::DefWindowProcW(hwnd(), msg, wp, lp);
  Repaint();
  return true;
}

}  // namespace corvane::ui
