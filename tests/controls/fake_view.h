// A view that keeps its own copy of what the logic hands to the children, as the real windows do, so
// that tests can see whether the two stay in step.
#pragma once

#include <string>
#include <vector>

#include "controls/xpcombo_view.h"

namespace corvane::testing {

class MirrorView : public XPComboView {
 public:
  void ListReset() override {
    list.clear();
    selected = -1;
  }
  void ListInsert(int position, const std::string& text) override {
    list.insert(list.begin() + position, text);
  }
  void ListDelete(int position) override { list.erase(list.begin() + position); }
  void ListSelect(int position) override { selected = position; }
  void ToggleDropDown() override {
    ++toggles;
    pictureDuringToggle = picture;
  }
  void AreaText(const std::string& t) override { text = t; }
  void AreaEnabled(bool v) override { areaEnabled = v; }
  void AreaLocked(bool v) override { locked = v; }
  void AreaMaxLength(int v) override { maxLength = v; }
  void AreaBackColor(uint32_t c) override { areaBack = c; }
  void AreaForeColor(uint32_t c) override { areaFore = c; }
  void AreaFont(const ControlFont& f) override {
    font = f;
    calls.push_back("AreaFont");
  }
  void AreaToolTip(const std::string& t) override { toolTip = t; }
  AreaSelection Selection() const override { return selection; }
  void BodyBackColor(uint32_t c) override { bodyBack = c; }
  void BorderColor(uint32_t c) override { border = c; }
  void ShowPicture(ButtonPicture p) override {
    picture = p;
    ++pictureChanges;
  }
  void Arrange(const XPComboLayout& l) override {
    layout = l;
    calls.push_back("Arrange");
  }

  std::vector<std::string> list;
  int selected = -1;
  std::string text = "0";
  bool areaEnabled = true;
  bool locked = false;
  int maxLength = 0;
  uint32_t areaBack = 0x00FFFFFF, areaFore = 0x80000008, bodyBack = 0x00FFFFFF, border = 0;
  ControlFont font;
  std::string toolTip;
  AreaSelection selection;
  ButtonPicture picture = ButtonPicture::Normal;
  ButtonPicture pictureDuringToggle = ButtonPicture::Normal;
  int pictureChanges = 0;
  int toggles = 0;
  XPComboLayout layout;
  std::vector<std::string> calls;
};

}  // namespace corvane::testing
