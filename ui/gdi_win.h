// Owners for GDI objects and a scoped selection into a device context.
#pragma once

#include <windows.h>

#include "base/unique_handle.h"

namespace corvane::ui {

inline void DeleteGdiObject(HGDIOBJ h) noexcept { ::DeleteObject(h); }
inline void DeleteMemoryDc(HDC h) noexcept { ::DeleteDC(h); }

using UniqueBitmap = UniqueHandle<HBITMAP, nullptr, DeleteGdiObject>;
using UniqueFont = UniqueHandle<HFONT, nullptr, DeleteGdiObject>;
using UniqueBrush = UniqueHandle<HBRUSH, nullptr, DeleteGdiObject>;
using UniqueMemoryDc = UniqueHandle<HDC, nullptr, DeleteMemoryDc>;

// Selects an object into a DC and puts the previous one back at the end of the scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(::SelectObject(dc, obj)) {}
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;
  ~ScopedSelect() { ::SelectObject(dc_, old_); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// BeginPaint/EndPaint as a scope.
class ScopedPaint {
 public:
  explicit ScopedPaint(HWND hwnd) noexcept : hwnd_(hwnd) { dc_ = ::BeginPaint(hwnd, &ps_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  ~ScopedPaint() { ::EndPaint(hwnd_, &ps_); }
  [[nodiscard]] HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// An off-screen copy of a window's client area: paint into dc(), then Present().
class BackBuffer {
 public:
  BackBuffer(HDC target, int width, int height) noexcept;
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;
  ~BackBuffer();
  [[nodiscard]] HDC dc() const { return dc_.get(); }
  void Present() const;

 private:
  HDC target_;
  int width_;
  int height_;
  UniqueMemoryDc dc_;
  UniqueBitmap bitmap_;
  HGDIOBJ old_ = nullptr;
};

// WM_PAINT through a back buffer: `paint(dc, width, height)` draws the whole client area off screen.
template <typename Paint>
void PaintBuffered(HWND hwnd, Paint&& paint) {
  ScopedPaint scoped(hwnd);
  RECT r{};
  ::GetClientRect(hwnd, &r);
  BackBuffer buffer(scoped.dc(), r.right, r.bottom);
  paint(buffer.dc(), static_cast<int>(r.right), static_cast<int>(r.bottom));
  buffer.Present();
}

}  // namespace corvane::ui
