// The C++ object behind one of our windows.
//
// The object comes as the creation parameter of CreateWindowExW; it is kept in GWLP_USERDATA from
// WM_NCCREATE until WM_NCDESTROY, when the link is cleared (the object is still given for that
// last message, so it can forget its handle).
#pragma once

#include <windows.h>

namespace corvane::ui {

template <typename T>
[[nodiscard]] T* WindowObject(HWND hwnd, UINT msg, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    return self;
  }
  auto* self = reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_NCDESTROY) ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  return self;
}

}  // namespace corvane::ui
