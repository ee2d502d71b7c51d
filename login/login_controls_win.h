// The login window's standard controls: text boxes, check boxes, option buttons and the frames
// that hold option buttons. Each is a Windows control with a stable id; the window handles their
// notifications (login_window_win.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/gdi_win.h"
#include "ui/geometry.h"

namespace corvane::form1 {

// Messages the controls post to the login window.
inline constexpr UINT kMsgOptionMouseUp = WM_APP + 11;  // wParam: the option's control id
inline constexpr UINT kMsgEnterKey = WM_APP + 12;       // Enter pressed anywhere on the window
inline constexpr UINT kMsgRedialNow = WM_APP + 13;      // the redial of a load after a drop

class StandardControl {
 public:
  StandardControl() = default;
  StandardControl(const StandardControl&) = delete;
  StandardControl& operator=(const StandardControl&) = delete;
  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  void Move(const ui::PixelRect& place) const;
  [[nodiscard]] ui::PixelRect Place() const;
  void Enable(bool enabled) const;

 protected:
  // Creates the control on `parent` and has Enter (and, with `mouse_up`, every button release)
  // reported to `form`.
  [[nodiscard]] bool Make(HWND parent, HWND form, const wchar_t* cls, DWORD style, int id,
                          const ui::PixelRect& place, std::string_view text, bool mouse_up);
  HWND hwnd_ = nullptr;
};

class TextBox : public StandardControl {
 public:
  [[nodiscard]] bool Create(HWND parent, int id, const ui::PixelRect& place, bool password, int max_length);
  [[nodiscard]] std::string Text() const;  // UTF-8
  void SetText(std::string_view utf8) const;
  void SelectAll() const;
};

class CheckBox : public StandardControl {
 public:
  [[nodiscard]] bool Create(HWND parent, int id, const ui::PixelRect& place);
  // A failed read counts as ticked.
  [[nodiscard]] bool Checked() const;
  void SetChecked(bool checked) const;
};

class OptionButton : public StandardControl {
 public:
  // `first` starts a group (the options of one frame).
  [[nodiscard]] bool Create(HWND parent, int id, const ui::PixelRect& place, std::string_view caption, bool first);
  [[nodiscard]] bool Checked() const;
  // Ticks this option and unticks the others of its frame, as a click would, without a notice.
  void Tick() const;
};

// A frame without border: a plain area of one colour that holds option buttons, paints their
// background and hands their notifications on to the window.
class Frame : public StandardControl {
 public:
  [[nodiscard]] bool Create(HWND parent, int id, const ui::PixelRect& place, COLORREF colour);
  [[nodiscard]] HBRUSH brush() const { return brush_.get(); }
  [[nodiscard]] COLORREF colour() const { return colour_; }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  ui::UniqueBrush brush_;
  COLORREF colour_ = RGB(255, 255, 255);
};

// The font of the window's standard controls.
[[nodiscard]] HFONT ControlFont();

}  // namespace corvane::form1
