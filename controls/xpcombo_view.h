// What the list control's logic asks of its children, and the events it raises for its container.
//
// The logic (XPComboModel) holds every value; a view mirrors them into real windows. The native tests
// run the logic with the do-nothing view below, or with a recording one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "controls/control_font.h"
#include "controls/xpcombo_layout.h"
#include "controls/xpcombo_pictures.h"

namespace corvane {

// The selected characters of the text area, counted in UTF-16 units as the edit box counts them.
struct AreaSelection {
  int start = 0;
  int length = 0;
  std::string text;
};

class XPComboView {
 public:
  virtual ~XPComboView() = default;
  // The inner combo box (JCombo).
  virtual void ListReset() {}
  virtual void ListInsert(int /*position*/, const std::string& /*text*/) {}  // position == count appends
  virtual void ListDelete(int /*position*/) {}
  virtual void ListSelect(int /*position*/) {}  // -1: none
  // Runs the drop-down toggle on JCombo and lets the waiting window messages be processed.
  virtual void ToggleDropDown() {}
  // The text area (JTexto).
  virtual void AreaText(const std::string& /*text*/) {}
  virtual void AreaEnabled(bool) {}
  virtual void AreaLocked(bool) {}
  virtual void AreaMaxLength(int) {}
  virtual void AreaBackColor(uint32_t) {}
  virtual void AreaForeColor(uint32_t) {}
  virtual void AreaFont(const ControlFont&) {}
  virtual void AreaToolTip(const std::string&) {}
  [[nodiscard]] virtual AreaSelection Selection() const { return {}; }
  // The body (BackMain), its border (ShapeBorder) and the button (JImgCbo).
  virtual void BodyBackColor(uint32_t) {}
  virtual void BorderColor(uint32_t) {}
  virtual void ShowPicture(ButtonPicture) {}
  // Places the children and sizes the control.
  virtual void Arrange(const XPComboLayout&) {}
};

// The control's events, by number: 1 Click, 2 Change, 3 MouseMove, 4 MouseDown, 5 KeyPress, 6 KeyDown,
// 7 KeyUp. The arguments are references: what a handler stores goes back into the child's own handling.
struct XPComboEvents {
  std::function<void()> Click;
  std::function<void()> Change;
  std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseMove;
  std::function<void(int16_t& Button, int16_t& Shift, float& X, float& Y)> MouseDown;
  std::function<void(int16_t& KeyAscii)> KeyPress;
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyDown;
  std::function<void(int16_t& KeyCode, int16_t& Shift)> KeyUp;
  // Not an event: the container learns that a property changed, so that it saves it.
  std::function<void(std::string_view name)> PropertyChanged;
};

}  // namespace corvane
