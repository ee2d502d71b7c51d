#include "login/login_controls_win.h"

#include <vector>

#include "base/ansi.h"
#include "ui/fonts_win.h"
#include "ui/window_object_win.h"

namespace corvane::form1 {
namespace {

constexpr wchar_t kOriginalProc[] = L"CorvaneOriginalProc";
constexpr wchar_t kFormWindow[] = L"CorvaneForm";
constexpr wchar_t kMouseUp[] = L"CorvaneMouseUp";
constexpr wchar_t kFrameClass[] = L"CorvaneFrame";
constexpr wchar_t kClicking[] = L"CorvaneClicking";

// Every control of the window sees Enter first for the window (the window previews the keys),
// and an option reports the release of any mouse button once its own handling is done.
LRESULT CALLBACK ControlHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  auto original = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kOriginalProc));
  HWND form = static_cast<HWND>(::GetPropW(hwnd, kFormWindow));
  if (original == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_KEYDOWN:
      if (wp == VK_RETURN) {
        ::PostMessageW(form, kMsgEnterKey, 0, 0);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == '\r') return 0;  // no beep in the text boxes
      break;
    case BM_CLICK: {
      // A click made by code, as the dialog keyboard makes one when an arrow key moves to an
      // option: the button sends itself a press and a release, which is no release of the mouse.
      ::SetPropW(hwnd, kClicking, reinterpret_cast<HANDLE>(1));
      const LRESULT r = ::CallWindowProcW(original, hwnd, msg, wp, lp);
      ::RemovePropW(hwnd, kClicking);
      return r;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (::GetPropW(hwnd, kMouseUp) != nullptr && ::GetPropW(hwnd, kClicking) == nullptr) {
        const LRESULT r = ::CallWindowProcW(original, hwnd, msg, wp, lp);
        ::PostMessageW(form, kMsgOptionMouseUp, static_cast<WPARAM>(::GetDlgCtrlID(hwnd)), 0);
        return r;
      }
      break;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      ::RemovePropW(hwnd, kOriginalProc);
      ::RemovePropW(hwnd, kFormWindow);
      ::RemovePropW(hwnd, kMouseUp);
      ::RemovePropW(hwnd, kClicking);
      break;
    default:
      break;
  }
  return ::CallWindowProcW(original, hwnd, msg, wp, lp);
}

}  // namespace

HFONT ControlFont() {
  static ui::UniqueFont font = ui::MakeFont(ui::FontSpec{ui::kDefaultFontSize, false, false});
  return font.get();
}

bool StandardControl::Make(HWND parent, HWND form, const wchar_t* cls, DWORD style, int id,
                           const ui::PixelRect& place, std::string_view text, bool mouse_up) {
  hwnd_ = ::CreateWindowExW(0, cls, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                            place.width, place.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            ::GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) return false;
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(ControlFont()), FALSE);
  ::SetPropW(hwnd_, kFormWindow, form);
  if (mouse_up) ::SetPropW(hwnd_, kMouseUp, reinterpret_cast<HANDLE>(1));
  const LONG_PTR original = ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlHook));
  ::SetPropW(hwnd_, kOriginalProc, reinterpret_cast<HANDLE>(original));
  return true;
}

void StandardControl::Move(const ui::PixelRect& place) const {
  if (hwnd_ != nullptr)
    ::SetWindowPos(hwnd_, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

ui::PixelRect StandardControl::Place() const {
  if (hwnd_ == nullptr) return {};
  RECT r{};
  ::GetWindowRect(hwnd_, &r);
  ::MapWindowPoints(nullptr, ::GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return ui::PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void StandardControl::Enable(bool enabled) const {
  if (hwnd_ != nullptr) ::EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

bool TextBox::Create(HWND parent, int id, const ui::PixelRect& place, bool password, int max_length) {
  // Each box a group of its own: the arrow keys stay inside it.
  const DWORD style = WS_TABSTOP | WS_GROUP | WS_BORDER | ES_AUTOHSCROLL | (password ? ES_PASSWORD : 0);
  if (!Make(parent, parent, L"EDIT", style, id, place, "", false)) return false;
  ::SendMessageW(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(max_length), 0);
  if (password) ::SendMessageW(hwnd_, EM_SETPASSWORDCHAR, '*', 0);
  return true;
}

std::string TextBox::Text() const {
  if (hwnd_ == nullptr) return {};
  const int n = ::GetWindowTextLengthW(hwnd_);
  std::vector<wchar_t> buf(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
  ::GetWindowTextW(hwnd_, buf.data(), static_cast<int>(buf.size()));
  buf.back() = L'\0';
  return Narrow(buf.data());
}

void TextBox::SetText(std::string_view utf8) const {
  if (hwnd_ != nullptr) ::SetWindowTextW(hwnd_, Widen(utf8).c_str());
}

void TextBox::SelectAll() const {
  if (hwnd_ != nullptr) ::SendMessageW(hwnd_, EM_SETSEL, 0, -1);
}

bool CheckBox::Create(HWND parent, int id, const ui::PixelRect& place) {
  return Make(parent, parent, L"BUTTON", WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, id, place, "", false);
}

bool CheckBox::Checked() const {
  if (hwnd_ == nullptr) return true;
  return ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) != BST_UNCHECKED;
}

void CheckBox::SetChecked(bool checked) const {
  if (hwnd_ != nullptr) ::SendMessageW(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool OptionButton::Create(HWND parent, int id, const ui::PixelRect& place, std::string_view caption, bool first) {
  const DWORD style = BS_AUTORADIOBUTTON | (first ? (WS_GROUP | WS_TABSTOP) : 0);
  return Make(parent, ::GetParent(parent), L"BUTTON", style, id, place, caption, true);
}

bool OptionButton::Checked() const {
  return hwnd_ != nullptr && ::SendMessageW(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void OptionButton::Tick() const {
  if (hwnd_ == nullptr) return;
  for (HWND h = ::GetWindow(::GetParent(hwnd_), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
    ::SendMessageW(h, BM_SETCHECK, h == hwnd_ ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

bool Frame::Create(HWND parent, int id, const ui::PixelRect& place, COLORREF colour) {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &Frame::Procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kFrameClass;
    return ::RegisterClassExW(&wc) != 0;
  }();
  if (!registered) return false;
  colour_ = colour;
  brush_.reset(::CreateSolidBrush(colour));
  // The dialog keyboard goes into the frame (Tab reaches its ticked option, the arrows move among
  // its options), and the frame starts a group of the window's controls.
  hwnd_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, kFrameClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_GROUP,
                            place.left, place.top, place.width, place.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), this);
  return hwnd_ != nullptr;
}

LRESULT CALLBACK Frame::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  auto* self = ui::WindowObject<Frame>(hwnd, msg, lp);
  switch (msg) {
    case WM_ERASEBKGND: {
      if (self == nullptr) break;
      RECT r{};
      ::GetClientRect(hwnd, &r);
      ::FillRect(reinterpret_cast<HDC>(wp), &r, self->brush());
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      if (self == nullptr) break;
      ::SetBkColor(reinterpret_cast<HDC>(wp), self->colour());
      return reinterpret_cast<LRESULT>(self->brush());
    case WM_COMMAND:
      return ::SendMessageW(::GetParent(hwnd), msg, wp, lp);
    case WM_NCDESTROY:
      if (self != nullptr) self->hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace corvane::form1
