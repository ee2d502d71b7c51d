// XPCombo in its container's property store: a new instance, loading and saving.
#include "controls/xpcombo_definitions.h"
#include "controls/xpcombo_model.h"

namespace corvane {

namespace {

constexpr const char* kDefaultText = "0";

}  // namespace

void XPComboModel::InitProperties() {
  enabled_ = false;
  tagCode_ = false;
  fileName_.clear();
  font_ = ambientFont_;
  view_->AreaFont(font_);
}

void XPComboModel::ReadProperties(const PropertyBag& bag) {
  loading_ = true;
  TakeText(ReadText(bag, "Text", kDefaultText));
  // The body keeps its white; only the text area takes the stored background.
  backColor_ = static_cast<uint32_t>(bag.ReadProperty<int32_t>("BackColor", static_cast<int32_t>(kWhite)));
  view_->AreaBackColor(backColor_);
  font_ = bag.ReadProperty<ControlFont>("Font", ambientFont_);
  view_->AreaFont(font_);
  foreColor_ =
      static_cast<uint32_t>(bag.ReadProperty<int32_t>("ForeColor", static_cast<int32_t>(kSystemWindowText)));
  view_->AreaForeColor(foreColor_);
  // The list is empty while loading, so a stored selection other than -1 finds nothing to select.
  const int32_t listIndex = bag.ReadProperty<int32_t>("ListIndex", -1);
  if (listIndex >= 0 && listIndex < ListCount()) SelectEntry(listIndex);
  locked_ = bag.ReadProperty<bool>("Locked", false);
  view_->AreaLocked(locked_);
  maxLength_ = bag.ReadProperty<int32_t>("MaxLength", 0);
  view_->AreaMaxLength(maxLength_);
  toolTip_ = ReadText(bag, "ToolTipText", "");
  view_->AreaToolTip(toolTip_);
  fieldName_ = ReadText(bag, "FieldName", "");
  ArrangeControls();
  enabled_ = bag.ReadProperty<bool>("Enabled", false);
  tagCode_ = bag.ReadProperty<bool>("TagCode", false);
  fileName_ = ReadText(bag, "FileName", "");
  loading_ = false;
}

void XPComboModel::WriteProperties(PropertyBag& bag) const {
  WriteText(bag, "Text", text_, kDefaultText);
  bag.WriteProperty<int32_t>("BackColor", static_cast<int32_t>(backColor_), static_cast<int32_t>(kWhite));
  bag.WriteProperty<ControlFont>("Font", font_, ambientFont_);
  bag.WriteProperty<int32_t>("ForeColor", static_cast<int32_t>(foreColor_),
                             static_cast<int32_t>(kSystemWindowText));
  bag.WriteProperty<int32_t>("ListIndex", selected_, -1);
  bag.WriteProperty<bool>("Locked", locked_, false);
  bag.WriteProperty<int32_t>("MaxLength", maxLength_, 0);
  WriteText(bag, "ToolTipText", toolTip_, "");
  WriteText(bag, "FieldName", fieldName_, "");
  bag.WriteProperty<bool>("Enabled", enabled_, false);
  bag.WriteProperty<bool>("TagCode", tagCode_, false);
  const AreaSelection sel = view_->Selection();
  bag.WriteProperty<int32_t>("SelStart", sel.start, 0);
  bag.WriteProperty<int32_t>("SelLength", sel.length, 0);
  WriteText(bag, "SelText", sel.text, "");
  WriteText(bag, "FileName", fileName_, "");
}

PropertyBag LoginListDefinition() {
  PropertyBag bag;
  bag.Set("text", std::string("点右侧手工选择线路→"));
  ControlFont font;
  font.Name = "宋体";
  font.Size = 9;
  font.Weight = kWeightNormal;
  font.Charset = kCharsetGb2312;
  bag.Set("font", font);
  bag.Set("locked", true);
  return bag;
}

}  // namespace corvane
