// XPCombo's own window: creation of the children, the logic's values applied to them, and what the
// children report.
#include "controls/xpcombo.h"

#include <commctrl.h>

#include <cmath>
#include <vector>

#include "base/ansi.h"
#include "controls/dropdown_toggle.h"
#include "controls/xpcombo_windows_win.h"

namespace corvane {

namespace {

constexpr int kListRows = 10;  // entries the open list shows before it scrolls
// Common Controls 6 shows as many rows as this says (30 unless set), whatever the combo box's
// height; the combo box of older systems takes no notice of it.
#ifndef CB_SETMINVISIBLE
#define CB_SETMINVISIBLE 0x1701
#endif
// Posted to the control's own window when the focus may rest on the inner combo box.
constexpr UINT kMsgFocusTextArea = WM_USER + 1;

COLORREF Resolve(uint32_t colour) {
  if (IsSystemColour(colour)) return GetSysColor(static_cast<int>(colour & 0xFF));
  return static_cast<COLORREF>(colour & 0x00FFFFFF);  // &H00BBGGRR is a COLORREF already
}

std::wstring WindowText(HWND hwnd) {
  const int n = GetWindowTextLengthW(hwnd);
  std::vector<wchar_t> buf(static_cast<size_t>(n > 0 ? n : 0) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, buf.data(), static_cast<int>(buf.size()));
  buf.back() = L'\0';
  return std::wstring(buf.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

std::string ProgramFolderOfProcess() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  path[n < MAX_PATH ? n : MAX_PATH] = L'\0';
  std::wstring folder(path);
  const size_t slash = folder.find_last_of(L"\\/");
  folder.resize(slash == std::wstring::npos ? 0 : slash);
  if (folder.size() == 2 && folder[1] == L':') folder += L'\\';  // a drive's root keeps its "\"
  return Narrow(folder);
}

HFONT MakeFont(const ControlFont& f) {
  const int height = -static_cast<int>(std::lround(f.Size * 96.0 / 72.0));
  return CreateFontW(height, 0, 0, 0, f.Weight, f.Italic, f.Underline, f.Strikethrough,
                     static_cast<BYTE>(f.Charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Widen(f.Name).c_str());
}

// The drop-down list keeps a font of its own, the same for every instance.
HFONT ListFont() {
  static const HFONT font = MakeFont(DefaultContainerFont());
  return font;
}

void PumpWaitingMessages() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      return;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace

XPCombo* XPCombo::Create(HWND parent, int id, int x, int y, int width, int height, const PropertyBag* definition,
                         const ControlFont& ambient) {
  if (!XPComboWindows::Register()) return nullptr;
  auto* self = new XPCombo();
  XPComboWindows::pending = self;
  HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, XPComboWindows::kControlClass, nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), self);
  if (!hwnd) {
    // Deleted with its window if that got as far as WM_NCCREATE.
    if (XPComboWindows::pending == self) delete self;
    XPComboWindows::pending = nullptr;
    return nullptr;
  }
  self->AmbientFont(ambient);
  if (definition) {
    self->ReadProperties(*definition);
  } else {
    self->InitProperties();
    self->ArrangeControls();  // the text area's place follows the container's font
  }
  return self;
}

XPCombo* XPCombo::FromWindow(HWND hwnd) {
  while (hwnd) {
    wchar_t cls[32] = {};
    GetClassNameW(hwnd, cls, 31);
    cls[31] = L'\0';
    if (lstrcmpW(cls, XPComboWindows::kControlClass) == 0) return XPComboWindows::Owner(hwnd);
    hwnd = GetParent(hwnd);
  }
  return nullptr;
}

HWND XPCombo::Child(XPComboChild child) const {
  switch (child) {
    case XPComboChild::BackMain: return body_;
    case XPComboChild::JImgCbo: return button_;
    case XPComboChild::JTexto: return edit_;
    case XPComboChild::JCombo: return combo_;
  }
  return nullptr;
}

bool XPCombo::OnCreate(const CREATESTRUCTW& cs) {
  AttachView(this);
  ProgramFolder(ProgramFolderOfProcess());
  const HINSTANCE inst = cs.hInstance;
  const int id = static_cast<int>(reinterpret_cast<INT_PTR>(cs.hMenu));
  auto childId = [&](XPComboChild c) {
    return reinterpret_cast<HMENU>(static_cast<INT_PTR>(XPComboChildId(id, c)));
  };
  combo_ = CreateWindowExW(0, L"COMBOBOX", L"",
                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                           0, 2, cs.cx, 200, hwnd_, childId(XPComboChild::JCombo), inst, nullptr);
  // The dialog keyboard of a window that holds the control reaches the text area through the body.
  body_ = CreateWindowExW(WS_EX_CONTROLPARENT, XPComboWindows::kBodyClass, nullptr,
                          WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          0, 0, cs.cx, 31, hwnd_, childId(XPComboChild::BackMain), inst, this);
  if (!combo_ || !body_) return false;
  edit_ = CreateWindowExW(0, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 5, 4, 10, 13, body_,
                          childId(XPComboChild::JTexto), inst, nullptr);
  button_ = CreateWindowExW(0, XPComboWindows::kButtonClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 2, kButtonPixels,
                            kButtonPixels, body_, childId(XPComboChild::JImgCbo), inst, this);
  if (!edit_ || !button_) return false;
  SetWindowSubclass(edit_, XPComboWindows::EditProc, 1, reinterpret_cast<DWORD_PTR>(this));
  shown_ = PictureHandle(ButtonPicture::Normal);

  // The body lies over the inner combo box, which is never seen; only its list shows.
  SetWindowPos(body_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(ListFont()), FALSE);
  SendMessageW(combo_, CB_SETMINVISIBLE, kListRows, 0);
  AreaFont(Font());
  AreaBackColor(BackColor());
  AreaForeColor(ForeColor());
  Resize(PixelsToTwips(cs.cx), PixelsToTwips(cs.cy));
  return true;
}

// ---- The logic's values into the children.

void XPCombo::ListReset() { SendMessageW(combo_, CB_RESETCONTENT, 0, 0); }

void XPCombo::ListInsert(int position, const std::string& text) {
  const auto count = static_cast<int>(SendMessageW(combo_, CB_GETCOUNT, 0, 0));
  const std::wstring w = Widen(text);
  SendMessageW(combo_, CB_INSERTSTRING, position >= count ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(position),
               reinterpret_cast<LPARAM>(w.c_str()));
}

void XPCombo::ListDelete(int position) { SendMessageW(combo_, CB_DELETESTRING, static_cast<WPARAM>(position), 0); }

void XPCombo::ListSelect(int position) { SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(position), 0); }

void XPCombo::ToggleDropDown() {
  const HWND combo = combo_;
  corvane::ToggleDropDown([combo](unsigned msg, uintptr_t wp, intptr_t lp) -> intptr_t {
    return SendMessageW(combo, msg, static_cast<WPARAM>(wp), static_cast<LPARAM>(lp));
  });
  // The pressed picture is painted and the list opens before the button goes back to normal.
  UpdateWindow(button_);
  PumpWaitingMessages();
}

void XPCombo::AreaText(const std::string& text) {
  settingText_ = true;
  SetWindowTextW(edit_, Widen(text).c_str());
  settingText_ = false;
}

// A disabled list is shut and takes no keys: its inner combo box is disabled with the text area.
void XPCombo::AreaEnabled(bool enabled) {
  if (!enabled && SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0)) SendMessageW(combo_, CB_SHOWDROPDOWN, FALSE, 0);
  EnableWindow(edit_, enabled ? TRUE : FALSE);
  EnableWindow(combo_, enabled ? TRUE : FALSE);
}

void XPCombo::AreaLocked(bool locked) { SendMessageW(edit_, EM_SETREADONLY, locked ? TRUE : FALSE, 0); }

void XPCombo::AreaMaxLength(int length) {
  SendMessageW(edit_, EM_LIMITTEXT, static_cast<WPARAM>(length > 0 ? length : 0), 0);
}

void XPCombo::AreaBackColor(uint32_t colour) {
  areaBack_ = Resolve(colour);
  areaBrush_.reset(CreateSolidBrush(areaBack_));
  InvalidateRect(edit_, nullptr, TRUE);
}

void XPCombo::AreaForeColor(uint32_t colour) {
  areaFore_ = Resolve(colour);
  InvalidateRect(edit_, nullptr, TRUE);
}

void XPCombo::AreaFont(const ControlFont& font) {
  ui::UniqueFont made(MakeFont(font));
  if (!made) return;
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(made.get()), TRUE);
  areaFont_ = std::move(made);  // the previous font goes once the edit no longer uses it
}

void XPCombo::AreaToolTip(const std::string& text) {
  const std::wstring w = Widen(text);
  TOOLINFOW ti{};
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  ti.hwnd = hwnd_;
  ti.uId = reinterpret_cast<UINT_PTR>(edit_);
  ti.lpszText = const_cast<wchar_t*>(w.c_str());
  if (!tip_) {
    if (w.empty()) return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tip_) return;
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return;
  }
  SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  SendMessageW(tip_, TTM_ACTIVATE, w.empty() ? FALSE : TRUE, 0);
}

AreaSelection XPCombo::Selection() const {
  DWORD start = 0, end = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(edit_);
  if (end > text.size()) end = static_cast<DWORD>(text.size());
  if (start > end) start = end;
  return {static_cast<int>(start), static_cast<int>(end - start), Narrow(std::wstring_view(text).substr(start, end - start))};
}

void XPCombo::BodyBackColor(uint32_t colour) {
  bodyBack_ = Resolve(colour);
  InvalidateRect(body_, nullptr, FALSE);
}

void XPCombo::BorderColor(uint32_t colour) {
  border_ = Resolve(colour);
  InvalidateRect(body_, nullptr, FALSE);
}

void XPCombo::ShowPicture(ButtonPicture picture) {
  shown_ = PictureHandle(picture);
  InvalidateRect(button_, nullptr, FALSE);
}

void XPCombo::Arrange(const XPComboLayout& l) {
  if (!body_) return;
  const int width = TwipsToPixels(l.width), height = TwipsToPixels(l.height);
  // The load arranges the same layout three times (the creation, its first size, the stored
  // properties): the children move only when their places change, which under Wine saves a few
  // milliseconds of each list's start. The control's own height is still kept below.
  if (placed_ != l) {
    PlaceChildren(l);
    placed_ = l;
  }
  RECT own{};
  GetClientRect(hwnd_, &own);
  if (own.right != width || own.bottom != height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(body_, nullptr, FALSE);
}

void XPCombo::PlaceChildren(const XPComboLayout& l) {
  const int height = TwipsToPixels(l.height);
  MoveWindow(body_, 0, 0, TwipsToPixels(l.backMain.width), TwipsToPixels(l.backMain.height), TRUE);
  MoveWindow(button_, TwipsToPixels(l.button.left), TwipsToPixels(l.button.top), TwipsToPixels(l.button.width),
             TwipsToPixels(l.button.height), TRUE);
  MoveWindow(edit_, TwipsToPixels(l.text.left), TwipsToPixels(l.text.top), TwipsToPixels(l.text.width),
             TwipsToPixels(l.text.height), TRUE);

  // The closed combo box ends where the control ends, so that its list opens just below the control.
  const int top = TwipsToPixels(l.combo.top);
  const int want = height - top;
  const auto item = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, 0, 0));
  SetWindowPos(combo_, nullptr, TwipsToPixels(l.combo.left), top, TwipsToPixels(l.combo.width),
               want + kListRows * (item > 0 ? item : 12) + 2, SWP_NOZORDER | SWP_NOACTIVATE);
  // The field's height is set until the closed box measures what it must (Wine adds to what it is given).
  auto closedHeight = [this] {
    RECT rc{};
    GetWindowRect(combo_, &rc);
    return static_cast<int>(rc.bottom - rc.top);
  };
  int field = static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + want - closedHeight();
  for (int tries = 0; tries < 3 && closedHeight() != want && field > 0; ++tries) {
    SendMessageW(combo_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    field += want - closedHeight();
  }
  SendMessageW(combo_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(TwipsToPixels(l.combo.width)), 0);
}

// ---- Messages.

LRESULT XPCombo::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(*reinterpret_cast<const CREATESTRUCTW*>(lp)) ? 0 : -1;
    case WM_SIZE:
      Resize(PixelsToTwips(LOWORD(lp)), PixelsToTwips(HIWORD(lp)));
      return 0;
    case WM_COMMAND:
      OnCommand(wp, lp);
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      return OnControlColour(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(Widen(Text()).size());
    case WM_GETTEXT: {
      if (wp == 0 || lp == 0) return 0;
      const std::wstring w = Widen(Text());
      const size_t n = w.size() < wp - 1 ? w.size() : wp - 1;
      auto* out = reinterpret_cast<wchar_t*>(lp);
      w.copy(out, n);
      out[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT:
      Text(lp ? Narrow(reinterpret_cast<const wchar_t*>(lp)) : std::string());
      return TRUE;
    case WM_MOUSEMOVE: {
      int16_t b = EventButtons(wp), s = EventShift(wp);
      float x = EventTwips(static_cast<short>(LOWORD(lp))), y = EventTwips(static_cast<short>(HIWORD(lp)));
      OnSurfaceMouseMove(b, s, x, y);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:  // keys held with Alt, and F10
    case WM_SYSKEYUP: {
      int16_t code = static_cast<int16_t>(wp), shift = EventKeyShift(lp);
      if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) OnKeyDown(code, shift); else OnKeyUp(code, shift);
      // The system's own keys (the window menu, Alt+F4) go on unless the container took the key.
      if (code == 0 || msg == WM_KEYDOWN || msg == WM_KEYUP) return 0;
      return DefWindowProcW(hwnd_, msg, static_cast<WPARAM>(static_cast<uint16_t>(code)), lp);
    }
    case WM_CHAR: {
      int16_t key = KeyAsciiOf(static_cast<wchar_t>(wp));
      OnKeyPress(key);
      return 0;
    }
    case WM_ERASEBKGND:
      return TRUE;
    case kMsgFocusTextArea:
      // The inner combo box holds the focus only while its list is open: the text area, which the
      // user sees, has it otherwise.
      if (GetFocus() == combo_ && !SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0) && IsWindowEnabled(edit_)) {
        SetFocus(edit_);
      }
      return 0;
    default:
      return DefWindowProcW(hwnd_, msg, wp, lp);
  }
}

void XPCombo::OnCommand(WPARAM wp, LPARAM lp) {
  const auto from = reinterpret_cast<HWND>(lp);
  const UINT code = HIWORD(wp);
  if (from == edit_ && code == EN_CHANGE) {
    if (!settingText_) OnAreaTextChanged();
  } else if (from == combo_) {
    switch (code) {
      case CBN_DROPDOWN:
        // The open list takes the keys, as a combo box of Windows does: Enter takes the highlighted
        // entry, Escape keeps the choice, the arrows move the highlight.
        if (GetFocus() != combo_) SetFocus(combo_);
        break;
      case CBN_SELENDOK:   // a choice confirmed in the open list, or made with the keys while it is shut
      case CBN_SELCHANGE:  // the same, or only the highlight moving in the open list
        if (code == CBN_SELCHANGE && SendMessageW(combo_, CB_GETDROPPEDSTATE, 0, 0)) break;
        if (IsWindowEnabled(edit_)) {
          OnChoice();
        } else {
          KeepChoice();  // a disabled list never changes by key
        }
        break;
      case CBN_SELENDCANCEL:  // closed without a choice
        KeepChoice();
        break;
      case CBN_CLOSEUP:
      case CBN_SETFOCUS:
        // Once the focus change under way is done.
        PostMessageW(hwnd_, kMsgFocusTextArea, 0, 0);
        break;
      default:
        break;
    }
  }
}

LRESULT XPCombo::OnControlColour(HDC dc, HWND child) {
  if (child != edit_ || !areaBrush_) return DefWindowProcW(hwnd_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
  SetTextColor(dc, IsWindowEnabled(edit_) ? areaFore_ : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, areaBack_);
  return reinterpret_cast<LRESULT>(areaBrush_.get());
}

void XPCombo::OnAreaTextChanged() { OnAreaTextEdited(Narrow(WindowText(edit_))); }

// The inner combo box's selection back on the control's choice.
void XPCombo::KeepChoice() { SendMessageW(combo_, CB_SETCURSEL, static_cast<WPARAM>(ListIndex()), 0); }

void XPCombo::OnChoice() {
  const auto sel = static_cast<int>(SendMessageW(combo_, CB_GETCURSEL, 0, 0));
  OnListChoice(sel);
}

void XPCombo::PaintBody(HDC dc, int width, int height) const {
  ui::UniqueBrush back(CreateSolidBrush(bodyBack_));
  RECT all{0, 0, width, height};
  FillRect(dc, &all, back.get());
  // ShapeBorder: one pixel, the control's visible height.
  ui::UniqueBrush frame(CreateSolidBrush(border_));
  RECT border{0, 0, width, TwipsToPixels(kComboHeight)};
  FrameRect(dc, &border, frame.get());
}

void XPCombo::PaintButton(HDC dc) const {
  ui::UniqueMemoryDc mem(CreateCompatibleDC(dc));
  if (!mem || !shown_) return;
  ui::ScopedSelect pick(mem.get(), shown_);
  BitBlt(dc, 0, 0, kButtonPixels, kButtonPixels, mem.get(), 0, 0, SRCCOPY);
}

}  // namespace corvane
