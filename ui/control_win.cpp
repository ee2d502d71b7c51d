#include "ui/control_win.h"

#include <windowsx.h>

#include <set>
#include <string>

#include "ui/gdi_win.h"
#include "ui/window_object_win.h"
#include "ui/window_win.h"

namespace corvane::ui {

Control::~Control() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

bool Control::CreateChild(Window& parent, const wchar_t* class_name, int id,
                          const PixelRect& place, bool visible) {
  static std::set<std::wstring> registered;
  if (registered.count(class_name) == 0) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // The second press of a double-click comes as WM_LBUTTONDBLCLK, so that it is no second click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = class_name;
    if (::RegisterClassExW(&wc) == 0 && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    registered.insert(class_name);
  }
  parent_ = &parent;
  id_ = id;
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
  if (::CreateWindowExW(0, class_name, L"", style, place.left, place.top, place.width,
                        place.height, parent.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        ::GetModuleHandleW(nullptr), this) == nullptr)
    return false;
  // A control made later lies above the ones made before it, so where two boxes overlap the
  // later one's text stays whole.
  ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return true;
}

void Control::Move(const PixelRect& place) {
  if (hwnd_ == nullptr) return;
  ::SetWindowPos(hwnd_, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

PixelRect Control::Place() const {
  if (hwnd_ == nullptr) return {};
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Control::SetVisible(bool visible) {
  if (hwnd_ != nullptr) ::ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::IsVisible() const {
  return hwnd_ != nullptr && (::GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::Repaint() const {
  // A control that is not on the screen (its window hidden in the tray, say) paints in full once
  // it shows: nothing to repaint before then.
  if (hwnd_ != nullptr && ::IsWindowVisible(hwnd_)) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

bool Control::HandleOwn(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void Control::PaintParentBackground(HDC dc, int width, int height) const {
  const PixelRect p = Place();
  parent_->PaintBackground(dc, RECT{p.left, p.top, p.left + width, p.top + height});
}

LRESULT CALLBACK Control::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  auto* self = WindowObject<Control>(hwnd, msg, lp);
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCCREATE) self->hwnd_ = hwnd;
  if (msg == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    self->pressed_ = false;
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Handle(msg, wp, lp);
}

LRESULT Control::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT own = 0;
  if (HandleOwn(msg, wp, lp, own)) return own;
  switch (msg) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINTCLIENT: {
      RECT r{};
      ::GetClientRect(hwnd_, &r);
      Paint(reinterpret_cast<HDC>(wp), r.right, r.bottom);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (on_mouse_move) on_mouse_move(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_LBUTTONDOWN:
      OnLeftDown(true);
      return 0;
    case WM_LBUTTONDBLCLK:
      // A double-click is one click followed by a double-click, which no control handles: its
      // release raises nothing.
      OnLeftDown(false);
      return 0;
    case WM_LBUTTONUP:
      OnLeftUp(lp);  // may destroy the window: nothing may follow
      return 0;
    case WM_CAPTURECHANGED:
      pressed_ = false;
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return 0;  // a press on a control does not drag the window
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

void Control::OnPaint() {
  PaintBuffered(hwnd_, [this](HDC dc, int width, int height) { Paint(dc, width, height); });
}

void Control::OnLeftDown(bool clicks) {
  pressed_ = clicks;
  ::SetCapture(hwnd_);
}

void Control::OnLeftUp(LPARAM lp) {
  const bool clicked = pressed_;
  pressed_ = false;
  if (::GetCapture() == hwnd_) ::ReleaseCapture();
  if (!clicked) return;
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (::PtInRect(&r, at) && on_click) on_click();
}

}  // namespace corvane::ui
