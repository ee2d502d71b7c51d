#include "ui/text_draw_win.h"

#include <string>

#include "base/ansi.h"
#include "ui/text_wrap.h"

namespace corvane::ui {
namespace {

int Width(HDC dc, const std::wstring& w) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
  return size.cx;
}

int LineX(HDC dc, const RECT& r, const std::wstring& w, TextAlign align) {
  switch (align) {
    case TextAlign::kCentre:
      return r.left + (r.right - r.left - Width(dc, w)) / 2;
    case TextAlign::kRight:
      return r.right - Width(dc, w);
    case TextAlign::kLeft:
      break;
  }
  return r.left;
}

int LineStep(HDC dc, const TextBox& box) {
  if (box.line_step > 0) return box.line_step;
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  return tm.tmHeight;
}

}  // namespace

bool TextFitsBox(HDC dc, std::string_view utf8, const TextBox& box) {
  const int width = box.rect.right - box.rect.left;
  const auto measure = [dc](std::string_view text) { return Width(dc, Widen(text)); };
  if (!box.wrap) return measure(utf8) <= width;
  const std::vector<std::string> lines = WrapText(utf8, width, measure);
  if (static_cast<int>(lines.size()) > LinesThatFit(box.rect.bottom - box.rect.top, LineStep(dc, box)))
    return false;
  for (const std::string& line : lines) {
    if (measure(line) > width) return false;  // a word wider than the box
  }
  return true;
}

void DrawTextInBox(HDC dc, std::string_view utf8, const TextBox& box) {
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  const int step = LineStep(dc, box);
  const RECT& r = box.rect;
  ::SetBkMode(dc, TRANSPARENT);
  const int saved = ::SaveDC(dc);
  ::IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
  if (!box.wrap) {
    const std::wstring w = Widen(utf8);
    const int y = r.top + (r.bottom - r.top - tm.tmHeight) / 2;
    ::TextOutW(dc, LineX(dc, r, w, box.align), y, w.c_str(), static_cast<int>(w.size()));
  } else {
    const auto measure = [dc](std::string_view text) { return Width(dc, Widen(text)); };
    const std::vector<std::string> lines = WrapText(utf8, r.right - r.left, measure);
    const int shown = LinesThatFit(r.bottom - r.top, step);
    // Text taller than the step sits centred on it.
    const int lead = (step - tm.tmHeight) / 2;
    for (int i = 0; i < shown && i < static_cast<int>(lines.size()); ++i) {
      const std::wstring w = Widen(lines[i]);
      ::TextOutW(dc, LineX(dc, r, w, box.align), r.top + i * step + lead, w.c_str(),
                 static_cast<int>(w.size()));
    }
  }
  ::RestoreDC(dc, saved);
}

}  // namespace corvane::ui
