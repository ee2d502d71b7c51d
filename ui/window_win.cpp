#include "ui/window_win.h"

#include <windowsx.h>

#include "base/ansi.h"
#include "ui/gdi_win.h"
#include "ui/geometry.h"
#include "ui/window_object_win.h"

namespace corvane::ui {
namespace {

constexpr const wchar_t* kClassName = kWindowClassName;
// SC_MOVE with the caption hit code in its low bits: move the window by the mouse.
constexpr WPARAM kMoveByMouse = 0xF012;

bool RegisterOnce(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kClassName;
    return ::RegisterClassExW(&wc) != 0;
  }();
  return registered;
}

PixelRect WorkArea() {
  RECT r{};
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) {
    r = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

struct DisableContext {
  HWND except;
  std::vector<HWND>* disabled;
};

BOOL CALLBACK DisableOne(HWND h, LPARAM lp) {
  auto* ctx = reinterpret_cast<DisableContext*>(lp);
  if (h != ctx->except && ::IsWindowVisible(h) && ::IsWindowEnabled(h)) {
    ::EnableWindow(h, FALSE);
    ctx->disabled->push_back(h);
  }
  return TRUE;
}

// An open drop-down list holds the mouse to close by a click outside it. Disabled by a modal
// window, it would lose the mouse and stay open, closing no more: it closes first, keeping its
// choice, as a click outside it would close it.
BOOL CALLBACK CloseDropDown(HWND h, LPARAM) {
  wchar_t cls[32] = {};
  if (::RealGetWindowClassW(h, cls, 32) == 0) return TRUE;
  cls[31] = L'\0';
  if (::lstrcmpiW(cls, L"ComboBox") == 0 && ::SendMessageW(h, CB_GETDROPPEDSTATE, 0, 0) != 0) {
    ::SendMessageW(h, CB_SHOWDROPDOWN, FALSE, 0);
  }
  return TRUE;
}

BOOL CALLBACK CloseDropDownsOf(HWND top, LPARAM) {
  ::EnumChildWindows(top, CloseDropDown, 0);
  return TRUE;
}

// The window of ours that `hwnd` is, or nullptr.
Window* OurWindow(HWND hwnd) {
  wchar_t cls[64] = {};
  if (hwnd == nullptr || ::GetClassNameW(hwnd, cls, 64) == 0) return nullptr;
  cls[63] = L'\0';
  if (::lstrcmpW(cls, kClassName) != 0) return nullptr;
  return reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool IsFocusable(HWND window, HWND control) {
  return control != nullptr && ::IsWindow(control) && ::IsChild(window, control) && ::IsWindowVisible(control) &&
         ::IsWindowEnabled(control);
}

}  // namespace

bool HandleDialogKeys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) return false;
  const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  const Window* window = OurWindow(root);
  if (window == nullptr || !window->dialog_keys_) return false;
  return ::IsDialogMessageW(root, &msg) != FALSE;
}

bool PumpOneMessage() {
  MSG msg;
  const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
  if (got == 0) {
    // The program is ending: hand the quit on to the outer loop.
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  if (got == -1) return false;
  if (HandleDialogKeys(msg)) return true;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  return true;
}

Window::~Window() {
  if (hwnd_ != nullptr) ::DestroyWindow(hwnd_);
}

bool Window::Create(const WindowSpec& spec) {
  if (hwnd_ != nullptr || !RegisterOnce(&Procedure)) return false;
  back_colour_ = spec.back_colour;
  pointer_ = Pointer::kDefault;
  dialog_keys_ = spec.dialog_keys;
  focused_ = nullptr;
  ++generation_;
  const Point at = CentreIn(WorkArea(), spec.width, spec.height);
  // A window in the task bar gets the system menu there; others stay plain pop-ups, which the
  // window manager leaves alone (no frame, no decorations added).
  DWORD style = WS_POPUP | WS_CLIPCHILDREN;
  if (spec.in_taskbar) style |= WS_SYSMENU | WS_MINIMIZEBOX;
  const DWORD ex_style = spec.in_taskbar ? WS_EX_APPWINDOW : 0;
  // The procedure finds `this` in the creation parameter of its first message (WM_NCCREATE).
  if (::CreateWindowExW(ex_style, kClassName, Widen(spec.caption).c_str(), style, at.x, at.y,
                        spec.width, spec.height, spec.owner, nullptr, ::GetModuleHandleW(nullptr),
                        this) == nullptr)
    return false;
  if (spec.icon != nullptr) {
    ::SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(spec.icon));
    ::SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(spec.icon));
  }
  CreateControls();
  if (on_load) on_load();
  return hwnd_ != nullptr;
}

void Window::ShowModeless() {
  if (hwnd_ == nullptr) return;
  ::ShowWindow(hwnd_, SW_SHOW);
  ::SetForegroundWindow(hwnd_);
  ::SetFocus(hwnd_);
}

void Window::ShowModal() {
  if (hwnd_ == nullptr) return;
  if (!modal_) {
    modal_ = true;
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseDropDownsOf, 0);
    previous_active_ = ::GetActiveWindow();
    // Disabling a window takes the focus from it: a window with the dialog keyboard keeps the
    // control that had it, for when it is active again.
    const HWND focus = ::GetFocus();
    if (Window* holder = OurWindow(::GetAncestor(focus, GA_ROOT)); holder != nullptr && holder != this) {
      if (holder->dialog_keys_ && focus != holder->hwnd_) holder->focused_ = focus;
    }
    DisableContext ctx{hwnd_, &disabled_};
    ::EnumThreadWindows(::GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&ctx));
  }
  ShowModeless();
  // Until this window closes; the same object made again afterwards is another window.
  const unsigned generation = generation_;
  while (hwnd_ != nullptr && generation_ == generation) {
    if (!PumpOneMessage()) break;
  }
  if (generation_ == generation) EndModal();
}

void Window::EndModal() {
  if (!modal_) return;
  modal_ = false;
  for (HWND h : disabled_) {
    if (::IsWindow(h)) ::EnableWindow(h, TRUE);
  }
  disabled_.clear();
  // Back to the front before this window goes, so that activation does not pass elsewhere.
  if (previous_active_ != nullptr && ::IsWindow(previous_active_) && previous_active_ != hwnd_) {
    ::SetActiveWindow(previous_active_);
    ::SetForegroundWindow(previous_active_);
  }
  previous_active_ = nullptr;
}

void Window::Close() {
  if (hwnd_ == nullptr) return;
  EndModal();
  ::DestroyWindow(hwnd_);
}

void Window::SetFocusedControl(HWND control) {
  focused_ = control;
  if (hwnd_ != nullptr && ::GetActiveWindow() == hwnd_ && IsFocusable(hwnd_, control)) ::SetFocus(control);
}

void Window::SetBackground(HBITMAP picture) {
  background_ = picture;
  if (hwnd_ != nullptr) ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void Window::PaintBackground(HDC dc, const RECT& rect) const {
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  UniqueBrush brush(::CreateSolidBrush(back_colour_));
  RECT all{0, 0, w, h};
  ::FillRect(dc, &all, brush.get());
  if (background_ == nullptr) return;
  UniqueMemoryDc source(::CreateCompatibleDC(dc));
  ScopedSelect select(source.get(), background_);
  ::BitBlt(dc, 0, 0, w, h, source.get(), rect.left, rect.top, SRCCOPY);
}

void Window::SetClientSize(int width, int height) {
  if (hwnd_ == nullptr) return;
  ::SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::StartTimer(UINT_PTR id, UINT milliseconds, std::function<void()> tick) {
  if (hwnd_ == nullptr) return;
  timers_[id] = std::move(tick);
  ::SetTimer(hwnd_, id, milliseconds, nullptr);
}

void Window::StopTimer(UINT_PTR id) {
  if (hwnd_ != nullptr) ::KillTimer(hwnd_, id);
  timers_.erase(id);
}

void Window::BeginDrag() {
  ::ReleaseCapture();
  ::SendMessageW(hwnd_, WM_SYSCOMMAND, kMoveByMouse, 0);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  auto* self = WindowObject<Window>(hwnd, msg, lp);
  if (self == nullptr) return ::DefWindowProcW(hwnd, msg, wp, lp);
  if (msg == WM_NCCREATE) self->hwnd_ = hwnd;
  if (msg == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    self->timers_.clear();
    return ::DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Handle(msg, wp, lp);
}

LRESULT Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_PRINTCLIENT:
      OnPrintClient(reinterpret_cast<HDC>(wp));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      OnMouseDown();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(lp);
      return 0;
    case WM_SETCURSOR:
      if (OnSetCursor()) return TRUE;
      break;
    case WM_TIMER:
      OnTimer(wp);
      return 0;
    case WM_ACTIVATE:
      OnActivate(wp);
      break;
    case WM_SETFOCUS:
      if (OnSetFocus()) return 0;
      break;
    case WM_CLOSE:
      // Alt+F4 and the task bar's close: the same as the window's own close.
      Close();
      return 0;
    case WM_DESTROY:
      OnDestroy();
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

void Window::Paint(HDC dc, int width, int height) const {
  PaintBackground(dc, RECT{0, 0, width, height});
}

void Window::OnPaint() {
  PaintBuffered(hwnd_, [this](HDC dc, int width, int height) { Paint(dc, width, height); });
}

void Window::OnPrintClient(HDC dc) {
  RECT r{};
  ::GetClientRect(hwnd_, &r);
  Paint(dc, r.right, r.bottom);
}

void Window::OnMouseDown() { BeginDrag(); }

void Window::OnMouseMove(LPARAM lp) {
  if (on_mouse_move) on_mouse_move(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

bool Window::OnSetCursor() {
  if (pointer_ != Pointer::kCustom) return false;
  ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // IDC_HAND
  return true;
}

void Window::OnTimer(UINT_PTR id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  const std::function<void()> tick = it->second;  // the tick may stop its own timer
  tick();
}

void Window::OnActivate(WPARAM wp) {
  if (!dialog_keys_ || LOWORD(wp) != WA_INACTIVE) return;
  const HWND focus = ::GetFocus();
  if (focus != nullptr && ::IsChild(hwnd_, focus)) focused_ = focus;
}

// The window itself got the focus (it was activated, or shown): a window with the dialog
// keyboard hands it on to its control.
bool Window::OnSetFocus() {
  if (!dialog_keys_ || !IsFocusable(hwnd_, focused_)) return false;
  ::SetFocus(focused_);
  return true;
}

void Window::OnDestroy() {
  EndModal();
  if (on_unload) on_unload();
}

}  // namespace corvane::ui
