// XPCombo: appearance, layout, the button pictures and what the children report.
#include "controls/xpcombo_model.h"

namespace corvane {

namespace {

XPComboView& NullView() {
  static XPComboView none;
  return none;
}

}  // namespace

XPComboModel::XPComboModel(XPComboView* view) : view_(view ? view : &NullView()) {}

void XPComboModel::AttachView(XPComboView* view) { view_ = view ? view : &NullView(); }

void XPComboModel::Destroy(XPComboModel* control) {
  if (control == nullptr) return;
  if (control->busy_ == 0) {
    delete control;
    return;
  }
  control->destroyed_ = true;
  control->AttachView(nullptr);  // nothing is left to show its values
}

void XPComboModel::Changed(std::string_view property) {
  if (!loading_ && events_.PropertyChanged) events_.PropertyChanged(property);
}

void XPComboModel::RaiseChange() {
  if (!loading_ && events_.Change) events_.Change();
}

void XPComboModel::BackColor(uint32_t colour) {
  backColor_ = colour;
  bodyBackColor_ = colour;
  view_->AreaBackColor(colour);
  view_->BodyBackColor(colour);
  Changed("BackColor");
}

void XPComboModel::ForeColor(uint32_t colour) {
  foreColor_ = colour;
  view_->AreaForeColor(colour);
  Changed("ForeColor");
}

void XPComboModel::Font(const ControlFont& font) {
  font_ = font;
  view_->AreaFont(font_);
  Changed("Font");
  ArrangeControls();
}

void XPComboModel::ToolTipText(std::string_view text) {
  toolTip_ = text;
  view_->AreaToolTip(toolTip_);
  Changed("ToolTipText");
}

void XPComboModel::ShowPicture(ButtonPicture p) {
  if (picture_ == p) return;
  picture_ = p;
  view_->ShowPicture(p);
}

void XPComboModel::SetBorder(uint32_t colour) {
  borderColor_ = colour;
  view_->BorderColor(colour);
}

void XPComboModel::Enabled(bool value) {
  enabled_ = value;
  Changed("Enabled");
  areaEnabled_ = value;
  view_->AreaEnabled(value);
  if (value) {
    ResetPic();
    SetBorder(kBorderEnabled);
  } else {
    ShowPicture(ButtonPicture::Disabled);
    SetBorder(kBorderDisabled);
  }
}

void XPComboModel::ResetPic() { ShowPicture(ButtonPicture::Normal); }

void XPComboModel::Resize(int widthTwips, int /*heightTwips*/) {
  layout_.width = widthTwips;
  ArrangeControls();
}

void XPComboModel::ArrangeControls() {
  layout_ = corvane::ArrangeControls(layout_.width, font_.Size);
  view_->Arrange(layout_);
}

// ---- What the children report.

void XPComboModel::OnAreaTextEdited(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  RaiseChange();
}

void XPComboModel::OnAreaClick() {
  if (events_.Click) events_.Click();
}

void XPComboModel::OnAreaMouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y) {
  if (events_.MouseDown) events_.MouseDown(Button, Shift, X, Y);
}

void XPComboModel::OnAreaMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {
  if (events_.MouseMove) events_.MouseMove(Button, Shift, X, Y);
}

void XPComboModel::OnSurfaceMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {
  if (events_.MouseMove) events_.MouseMove(Button, Shift, X, Y);
}

void XPComboModel::OnKeyPress(int16_t& KeyAscii) {
  if (events_.KeyPress) events_.KeyPress(KeyAscii);
}

void XPComboModel::OnKeyDown(int16_t& KeyCode, int16_t& Shift) {
  if (events_.KeyDown) events_.KeyDown(KeyCode, Shift);
  // Up and Down that the container left step the choice, as in a drop-down list of Windows; the
  // text area does not move its caret with them. Held with Alt they are left alone.
  if ((KeyCode != kKeyCodeUp && KeyCode != kKeyCodeDown) || (Shift & kShiftAlt) != 0) return;
  if (!areaEnabled_ || entries_.empty()) return;  // a disabled list never changes by key
  const int step = KeyCode == kKeyCodeDown ? 1 : -1;
  KeyCode = 0;
  int next = selected_ < 0 ? 0 : selected_ + step;
  if (next < 0) next = 0;
  if (next > ListCount() - 1) next = ListCount() - 1;
  if (next != selected_) SelectEntry(next);
}

void XPComboModel::OnKeyUp(int16_t& KeyCode, int16_t& Shift) {
  if (events_.KeyUp) events_.KeyUp(KeyCode, Shift);
}

// While `Enabled` False shows the disabled picture, the button leaves the pointer alone: the list stays
// shut and the disabled picture stays.
void XPComboModel::OnButtonMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y) {
  if (picture_ == ButtonPicture::Disabled) return;
  ShowPicture(ButtonPicture::Hover);
  if (events_.MouseMove) events_.MouseMove(Button, Shift, X, Y);
}

void XPComboModel::OnButtonMouseDown() {
  if (picture_ == ButtonPicture::Disabled) return;
  const Busy busy(*this);
  ShowPicture(ButtonPicture::Pressed);
  // The waiting messages run inside: the container may close the control meanwhile.
  view_->ToggleDropDown();
  if (!destroyed_) ResetPic();
}

void XPComboModel::OnListChoice(int position) {
  if (position < 0 || position >= ListCount()) return;
  selected_ = position;
  TakeText(entries_[static_cast<size_t>(position)]);
}

}  // namespace corvane
