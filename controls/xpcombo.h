// XPCombo as a Win32 control: the logic of controls/xpcombo_model.h with real child windows.
//
//   XPCombo (window class "XPCombo", the control's own window, `hwnd`)
//     JCombo    a COMBOBOX (drop-down list style) that holds the entries; covered by BackMain, only
//               its drop-down list is seen, just below the control and as wide as it
//     BackMain  the white body with ShapeBorder, its one-pixel border, drawn on it
//       JTexto  an EDIT without border: the text area
//       JImgCbo the 17 x 17 drop-down button showing one of the pictures Img(0) to Img(3)
//
// The container owns nothing: the object lives as long as its window and is deleted with it (when
// the window goes while a press on the button runs, once that press returns). Calls
// from the container may throw the errors that controls/xpcombo_model.h names.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "controls/property_bag.h"
#include "controls/xpcombo_model.h"
#include "ui/gdi_win.h"

namespace corvane {

enum class XPComboChild : int { BackMain = 1, JImgCbo = 2, JTexto = 3, JCombo = 4 };

// The id of a child: the control's own id times 10 plus the child's number, so that every child of
// every instance has an id of its own.
[[nodiscard]] constexpr int XPComboChildId(int controlId, XPComboChild child) {
  return controlId * 10 + static_cast<int>(child);
}

class XPCombo final : public XPComboModel, private XPComboView {
 public:
  // Places a new control on `parent` (pixels, relative to its client area). With a `definition`,
  // the container's stored properties are loaded; without, the control starts as a new instance.
  // `ambient` is the container's font. Gives nullptr when the window cannot be made.
  static XPCombo* Create(HWND parent, int id, int x, int y, int width, int height,
                         const PropertyBag* definition, const ControlFont& ambient = DefaultContainerFont());
  // The control behind one of its windows, or nullptr.
  static XPCombo* FromWindow(HWND hwnd);

  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] HWND Child(XPComboChild child) const;
  // The picture handle the button shows now, and those of Img(0) to Img(3).
  [[nodiscard]] HBITMAP ShownPicture() const { return shown_; }
  [[nodiscard]] static HBITMAP PictureHandle(ButtonPicture picture);

  // The look getters of the logic, which the view's setters below would hide.
  using XPComboModel::AreaEnabled;
  using XPComboModel::BodyBackColor;
  using XPComboModel::BorderColor;

 private:
  friend struct XPComboWindows;
  XPCombo() = default;

  // XPComboView: the logic's values into the children.
  void ListReset() override;
  void ListInsert(int position, const std::string& text) override;
  void ListDelete(int position) override;
  void ListSelect(int position) override;
  void ToggleDropDown() override;
  void AreaText(const std::string& text) override;
  void AreaEnabled(bool enabled) override;
  void AreaLocked(bool locked) override;
  void AreaMaxLength(int length) override;
  void AreaBackColor(uint32_t colour) override;
  void AreaForeColor(uint32_t colour) override;
  void AreaFont(const ControlFont& font) override;
  void AreaToolTip(const std::string& text) override;
  [[nodiscard]] AreaSelection Selection() const override;
  void BodyBackColor(uint32_t colour) override;
  void BorderColor(uint32_t colour) override;
  void ShowPicture(ButtonPicture picture) override;
  void Arrange(const XPComboLayout& layout) override;

  // Messages of the control's own window and of its children.
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  bool OnCreate(const CREATESTRUCTW& cs);
  void OnCommand(WPARAM wp, LPARAM lp);
  LRESULT OnControlColour(HDC dc, HWND child);
  void OnAreaTextChanged();
  void OnChoice();
  void KeepChoice();
  void PlaceChildren(const XPComboLayout& l);
  void PaintBody(HDC dc, int width, int height) const;
  void PaintButton(HDC dc) const;
  LRESULT OnEditMessage(HWND edit, UINT msg, WPARAM wp, LPARAM lp, bool& handled);
  LRESULT OnButtonMessage(HWND button, UINT msg, WPARAM wp, LPARAM lp);

  HWND hwnd_ = nullptr;
  HWND body_ = nullptr;    // BackMain
  HWND button_ = nullptr;  // JImgCbo
  HWND edit_ = nullptr;    // JTexto
  HWND combo_ = nullptr;   // JCombo
  HWND tip_ = nullptr;     // the text area's tool tip, made when first needed
  HBITMAP shown_ = nullptr;
  std::optional<XPComboLayout> placed_;  // the layout the children stand in
  ui::UniqueFont areaFont_;
  ui::UniqueBrush areaBrush_;
  COLORREF areaBack_ = RGB(255, 255, 255);
  COLORREF areaFore_ = RGB(0, 0, 0);
  COLORREF bodyBack_ = RGB(255, 255, 255);
  COLORREF border_ = RGB(127, 157, 185);
  bool settingText_ = false;  // the edit's change notice comes from our own text
  bool areaPressed_ = false;  // a left press in the text area waits for its release (Click)
};

}  // namespace corvane
