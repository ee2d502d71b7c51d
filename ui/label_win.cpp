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
  FontSpec spec{style_.size_px, style_.bold, underline_};
  font_ = ui::MakeFont(spec);
  if (style_.min_size_px <= 0 || hwnd() == nullptr) return;
  RECT client{};
  ::GetClientRect(hwnd(), &client);
  const TextBox box = Box(client.right, client.bottom);
  const std::string text = Text();
  HDC dc = ::GetDC(hwnd());
  for (;;) {
    bool fits = false;
    {
      ScopedSelect select(dc, font_.get());
      fits = TextFitsBox(dc, text, box);
    }
    if (fits) break;
    if (spec.bold) {
      spec.bold = false;
    } else if (spec.size_px > style_.min_size_px) {
      --spec.size_px;
    } else {
      break;  // the smallest allowed: what does not fit is not shown
    }
    font_ = ui::MakeFont(spec);
  }
  ::ReleaseDC(hwnd(), dc);
}

TextBox Label::Box(int width, int height) const {
  TextBox box;
  box.rect = RECT{0, 0, width, height};
  box.align = style_.align;
  box.wrap = style_.wrap;
  box.line_step = style_.line_step;
  return box;
}

void Label::Paint(HDC dc, int width, int height) {
  PaintParentBackground(dc, width, height);
  ScopedSelect select(dc, font_.get());
  ::SetTextColor(dc, style_.colour);
  DrawTextInBox(dc, Text(), Box(width, height));
}

bool Label::HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  // The font its text is drawn in, as a static control answers.
  if (msg == WM_GETFONT) {
    result = reinterpret_cast<LRESULT>(font_.get());
    return true;
  }
  if (msg != WM_SETTEXT) return false;
  result = ::DefWindowProcW(hwnd(), msg, wp, lp);
  if (style_.min_size_px > 0) MakeFont();  // the new text may need a smaller font, or no longer
  Repaint();
  return true;
}

}  // namespace corvane::ui
