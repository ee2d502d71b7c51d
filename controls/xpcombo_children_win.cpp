// The window procedures of XPCombo, its body and its button, and the text area's subclass.
#include "controls/xpcombo.h"

#include <commctrl.h>

#include "controls/xpcombo_windows_win.h"

namespace corvane {

// Per thread, the object whose window is being made. ControlProc takes it at WM_NCCREATE and
// clears it, so it is non-null only between the start of a creation and that message.
thread_local XPCombo* XPComboWindows::pending = nullptr;

// Left counts 1, right 2 and middle 4, added together: left and middle held at once give 5.
int16_t EventButtons(WPARAM wp) {
  int16_t b = 0;
  if (wp & MK_LBUTTON) b |= 1;
  if (wp & MK_RBUTTON) b |= 2;
  if (wp & MK_MBUTTON) b |= 4;
  return b;
}

int16_t EventShift(WPARAM wp) {
  int16_t s = 0;
  if (wp & MK_SHIFT) s |= 1;
  if (wp & MK_CONTROL) s |= 2;
  // Mouse messages carry Shift and Ctrl in wParam but not Alt, so Alt is read from the keyboard
  // state.
  if (GetKeyState(VK_MENU) < 0) s |= 4;
  return s;
}

int16_t EventShiftNow() {
  int16_t s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= 1;
  if (GetKeyState(VK_CONTROL) < 0) s |= 2;
  if (GetKeyState(VK_MENU) < 0) s |= 4;
  return s;
}

int16_t EventKeyShift(LPARAM lp) {
  int16_t s = EventShiftNow();
  if (lp & (LPARAM{1} << 29)) s |= 4;  // the key message's own word that Alt is down
  return s;
}

float EventTwips(int pixels) { return static_cast<float>(PixelsToTwips(pixels)); }

// Codes below 0x80 pass straight through; others go through the ANSI code page. A two-byte
// character has its lead byte in the high half, so on code page 936 the bytes D6 D0 become 0xD6D0,
// which is -10544 as int16_t. A failed conversion, or one longer than two bytes, gives "?".
int16_t KeyAsciiOf(wchar_t ch) {
  if (ch < 0x80) return static_cast<int16_t>(ch);
  char bytes[4] = {};
  BOOL lossy = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, &ch, 1, bytes, sizeof bytes, nullptr, &lossy);
  if (n == 1) return static_cast<int16_t>(static_cast<unsigned char>(bytes[0]));
  if (n == 2) {
    return static_cast<int16_t>((static_cast<unsigned>(static_cast<unsigned char>(bytes[0])) << 8) |
                                static_cast<unsigned char>(bytes[1]));
  }
  return static_cast<int16_t>('?');
}

wchar_t CharOfKeyAscii(int16_t key) {
  // Back to unsigned first, or a two-byte code such as -10544 would compare as less than 0x80 and
  // miss the split into D6 and D0.
  const auto code = static_cast<uint16_t>(key);
  if (code < 0x80) return static_cast<wchar_t>(code);
  char bytes[2];
  int n = 0;
  if (code > 0xFF) bytes[n++] = static_cast<char>(code >> 8);
  bytes[n++] = static_cast<char>(code & 0xFF);
  wchar_t ch = L'?';
  if (MultiByteToWideChar(CP_ACP, 0, bytes, n, &ch, 1) != 1) ch = L'?';
  return ch;
}

bool XPComboWindows::Register() {
  // Runs once per process and keeps its result, so a failed registration is not tried again. The
  // same structure serves the three classes; only the procedure and the name change between calls.
  static const bool registered = [] {
    const HINSTANCE inst = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpfnWndProc = ControlProc;
    wc.lpszClassName = kControlClass;
    if (!RegisterClassExW(&wc)) return false;
    wc.lpfnWndProc = BodyProc;
    wc.lpszClassName = kBodyClass;
    if (!RegisterClassExW(&wc)) return false;
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = kButtonClass;
    return RegisterClassExW(&wc) != 0;
  }();
  return registered;
}

XPCombo* XPComboWindows::Owner(HWND hwnd) {
  return reinterpret_cast<XPCombo*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The owner is stored at WM_NCCREATE; messages that arrive earlier find none and get the default
// handling. Exceptions have to stop here, because the procedure is noexcept and is called by
// Windows.
LRESULT CALLBACK XPComboWindows::ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<XPCombo*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
    // Only the object announced in pending is linked. A window of this class made in another way
    // stays without an owner and behaves as a plain default window.
    if (self && self == pending) {
      pending = nullptr;
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  XPCombo* self = Owner(hwnd);
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  LRESULT result = 0;
  try {
    result = self->OnMessage(msg, wp, lp);
  } catch (...) {
    // A container's event handler failed; the control carries on.
    result = DefWindowProcW(hwnd, msg, wp, lp);
  }
  if (msg == WM_NCDESTROY) {
    // Unlink before Destroy: the object may be deleted in that call, so neither the window nor
    // this function may use it afterwards. Only the local result is still needed.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    XPComboModel::Destroy(self);  // at once, or when the press that is running returns
  }
  return result;
}

// BackMain: paints itself and its border; passes its children's notices up to the control. The pointer
// over it raises nothing.
LRESULT CALLBACK XPComboWindows::BodyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  XPCombo* self = Owner(hwnd);
  switch (msg) {
    case WM_COMMAND:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // An edit or combo box sends its notices and colour requests to its direct parent, which is
      // this body. The answer must be returned too, since for the colour messages it is the
      // background brush.
      return SendMessageW(GetParent(hwnd), msg, wp, lp);
    case WM_ERASEBKGND:
      // Reports the background as erased; WM_PAINT covers the whole client area, and a separate
      // erase would flicker.
      return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      RECT rc{};
      GetClientRect(hwnd, &rc);
      PAINTSTRUCT ps{};
      // WM_PRINTCLIENT brings its own device context in wParam, so BeginPaint and EndPaint belong
      // to WM_PAINT alone.
      HDC dc = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
      if (self && dc) {
        // Into a back buffer, then onto the screen in one go.
        ui::UniqueMemoryDc mem(CreateCompatibleDC(dc));
        ui::UniqueBitmap buffer(CreateCompatibleBitmap(dc, rc.right, rc.bottom));
        if (mem && buffer) {
          // Declared last, so it is destroyed before the bitmap and the memory context; a bitmap
          // must not be deleted while it is selected.
          ui::ScopedSelect pick(mem.get(), buffer.get());
          self->PaintBody(mem.get(), rc.right, rc.bottom);
          BitBlt(dc, 0, 0, rc.right, rc.bottom, mem.get(), 0, 0, SRCCOPY);
        } else {
          // Without a back buffer the body is painted directly, at the cost of possible flicker.
          self->PaintBody(dc, rc.right, rc.bottom);
        }
      }
      // Needed even when nothing was drawn: BeginPaint and EndPaint validate the region, and
      // without them WM_PAINT would keep coming.
      if (msg == WM_PAINT) EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// JImgCbo, the drop-down button.
LRESULT CALLBACK XPComboWindows::ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  if (msg == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  }
  XPCombo* self = Owner(hwnd);
  if (!self || msg == WM_NCDESTROY) {
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  try {
    return self->OnButtonMessage(hwnd, msg, wp, lp);
  } catch (...) {
    return 0;
  }
}

LRESULT XPCombo::OnButtonMessage(HWND button, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: {
      PAINTSTRUCT ps{};
      HDC dc = msg == WM_PAINT ? BeginPaint(button, &ps) : reinterpret_cast<HDC>(wp);
      if (dc) PaintButton(dc);
      if (msg == WM_PAINT) EndPaint(button, &ps);
      return 0;
    }
    case WM_MOUSEMOVE: {
      int16_t b = EventButtons(wp), s = EventShift(wp);
      // The cast to short keeps the sign: a pointer one pixel left of the window is -1, where
      // LOWORD alone would give 65535.
      float x = EventTwips(static_cast<short>(LOWORD(lp))), y = EventTwips(static_cast<short>(HIWORD(lp)));
      OnButtonMouseMove(b, s, x, y);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // Nothing of the object may be touched after this call. The window can go while the press
      // runs, and the object is then deleted as the press returns.
      OnButtonMouseDown();
      return 0;
    default:
      return DefWindowProcW(button, msg, wp, lp);
  }
}

// Subclass procedure of the text area, with the owner as its reference data. OnEditMessage sees
// each message first; unless it sets handled, or when it throws, the edit box then gets the
// message with its original arguments.
LRESULT CALLBACK XPComboWindows::EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR /*id*/,
                                          DWORD_PTR data) noexcept {
  auto* self = reinterpret_cast<XPCombo*>(data);
  if (msg == WM_NCDESTROY) {
    // The subclass has to be removed before the window is gone; procedure and id 1 together
    // identify it.
    RemoveWindowSubclass(hwnd, EditProc, 1);
    return DefSubclassProc(hwnd, msg, wp, lp);
  }
  try {
    bool handled = false;
    const LRESULT r = self->OnEditMessage(hwnd, msg, wp, lp, handled);
    if (handled) return r;
  } catch (...) {
    // A container's event handler failed; the text area goes on as usual.
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// JTexto: raises the control's events from its own mouse and keys, and lets the arguments that the
// container changed go on into the edit box's handling.
LRESULT XPCombo::OnEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
  handled = false;
  switch (msg) {
    case WM_CHAR: {
      const auto ch = static_cast<wchar_t>(wp);
      // No key event is raised, and handled is still false, so the edit box receives both halves
      // and joins the pair itself.
      if (ch >= 0xD800 && ch <= 0xDFFF) return 0;  // half of a pair: no ANSI code to give
      const int16_t before = KeyAsciiOf(ch);
      int16_t key = before;
      OnKeyPress(key);
      handled = true;
      // A handler that sets the key to 0 swallows the character.
      if (key == 0) return 0;
      // An unchanged key passes on the original wParam. Converting it back from the ANSI code
      // would turn a character that the code page lacks into "?". A changed key, say 97 to 65,
      // types "A" in place of "a".
      return DefSubclassProc(edit, msg, key == before ? wp : static_cast<WPARAM>(CharOfKeyAscii(key)), lp);
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:  // keys held with Alt, and F10
    case WM_SYSKEYUP: {
      int16_t code = static_cast<int16_t>(wp), shift = EventKeyShift(lp);
      if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) OnKeyDown(code, shift); else OnKeyUp(code, shift);
      handled = true;
      // As with characters, a code set to 0 keeps the key from the edit box; another code replaces
      // the original one, while lParam stays as it came.
      if (code == 0) return 0;
      return DefSubclassProc(edit, msg, static_cast<WPARAM>(static_cast<uint16_t>(code)), lp);
    }
    case WM_MOUSEMOVE: {
      int16_t b = EventButtons(wp), s = EventShift(wp);
      float x = EventTwips(static_cast<short>(LOWORD(lp))), y = EventTwips(static_cast<short>(HIWORD(lp)));
      OnAreaMouseMove(b, s, x, y);
      // handled stays false, so the edit box still does its own tracking and selecting after the
      // event.
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      int16_t b = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4, s = EventShift(wp);
      float x = EventTwips(static_cast<short>(LOWORD(lp))), y = EventTwips(static_cast<short>(HIWORD(lp)));
      if (msg == WM_LBUTTONDOWN) areaPressed_ = true;
      OnAreaMouseDown(b, s, x, y);
      return 0;
    }
    case WM_LBUTTONUP: {
      handled = true;
      // The edit box finishes with the release before Click is raised, so a handler finds caret
      // and selection settled.
      const LRESULT r = DefSubclassProc(edit, msg, wp, lp);
      RECT rc{};
      GetClientRect(edit, &rc);
      const POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
      // A click needs both halves in the text area: a press that began here and a release inside
      // its client area. Dragging out before letting go raises none.
      const bool click = areaPressed_ && PtInRect(&rc, at);
      areaPressed_ = false;
      if (click) OnAreaClick();
      return r;
    }
    default:
      return 0;
  }
}

}  // namespace corvane
