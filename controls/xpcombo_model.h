// XPCombo, the client's flat drop-down list control: everything it holds and every rule it follows,
// without a window. The Win32 control (controls/xpcombo.h) is this logic with real children as its view.
//
// Texts are UTF-8. Positions count from 0. Members that the control publishes keep their names; a
// property is read as `Name()` and set as `Name(value)`. Errors go to the caller as exceptions:
// std::invalid_argument for a refused position, std::out_of_range for a negative search start.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/control_font.h"
#include "controls/property_bag.h"
#include "controls/xpcombo_layout.h"
#include "controls/xpcombo_pictures.h"
#include "controls/xpcombo_view.h"

namespace corvane {

inline constexpr int kTagSlots = 100;
// Key codes and the Shift bit of the key events that the control acts on itself.
inline constexpr int16_t kKeyCodeUp = 0x26;
inline constexpr int16_t kKeyCodeDown = 0x28;
inline constexpr int16_t kShiftAlt = 4;
inline constexpr const char* kXPComboClassName = "XPCombo";

class XPComboModel {
 public:
  explicit XPComboModel(XPComboView* view = nullptr);
  XPComboModel(const XPComboModel&) = delete;
  XPComboModel& operator=(const XPComboModel&) = delete;
  virtual ~XPComboModel() = default;

  void AttachView(XPComboView* view);
  // The control's windows are gone: the object is deleted now, or, while one of its own handlers
  // runs, once the outermost of them returns.
  static void Destroy(XPComboModel* control);
  XPComboEvents& Events() { return events_; }

  // ---- Appearance.
  [[nodiscard]] uint32_t BackColor() const { return backColor_; }
  void BackColor(uint32_t colour);
  [[nodiscard]] uint32_t ForeColor() const { return foreColor_; }
  void ForeColor(uint32_t colour);
  [[nodiscard]] const ControlFont& Font() const { return font_; }
  void Font(const ControlFont& font);
  [[nodiscard]] const std::string& ToolTipText() const { return toolTip_; }
  void ToolTipText(std::string_view text);
  [[nodiscard]] bool Enabled() const { return enabled_; }
  void Enabled(bool value);
  void ResetPic();

  // Look the children show now.
  [[nodiscard]] ButtonPicture Picture() const { return picture_; }
  [[nodiscard]] uint32_t BorderColor() const { return borderColor_; }
  [[nodiscard]] uint32_t BodyBackColor() const { return bodyBackColor_; }
  [[nodiscard]] bool AreaEnabled() const { return areaEnabled_; }

  // Width and height as the container gives them, in twips; the layout then fixes both.
  void Resize(int widthTwips, int heightTwips);
  void ArrangeControls();
  [[nodiscard]] const XPComboLayout& Layout() const { return layout_; }

  // ---- Entries and tag codes.
  void AddItem(std::string_view Item, std::optional<int> Index = std::nullopt);
  void UpdateItem(std::string_view Item, int Index);
  void RemoveItem(std::optional<int> Index = std::nullopt);
  [[nodiscard]] std::string GetItem(std::optional<int> Index = std::nullopt) const;
  void Clear();
  [[nodiscard]] int ListIndex() const { return selected_; }
  void ListIndex(int position);
  [[nodiscard]] int ListCount() const { return static_cast<int>(entries_.size()); }
  [[nodiscard]] const std::string& Text() const { return text_; }
  void Text(std::string_view text);
  [[nodiscard]] bool Locked() const { return locked_; }
  void Locked(bool value);
  [[nodiscard]] int MaxLength() const { return maxLength_; }
  void MaxLength(int value);
  [[nodiscard]] int SelStart() const;
  [[nodiscard]] int SelLength() const;
  [[nodiscard]] std::string SelText() const;
  [[nodiscard]] const std::string& FieldName() const { return fieldName_; }
  void FieldName(std::string_view name);
  [[nodiscard]] bool TagCode() const { return tagCode_; }
  void TagCode(bool value);
  [[nodiscard]] std::string GetTagCode();
  [[nodiscard]] bool SetTagCode(std::string_view TgCode, int& StartingFromIndex);

  [[nodiscard]] int LastTagIndex() const { return lastTagIndex_; }
  [[nodiscard]] int CurrentIndex() const { return currentIndex_; }
  [[nodiscard]] const std::string& CurrentTag() const { return currentTag_; }
  [[nodiscard]] const std::string& CurrentText() const { return currentText_; }
  [[nodiscard]] const std::string& TagSlot(int slot) const { return tagCodes_.at(static_cast<size_t>(slot)); }
  // The visible text of the entry at `position` (the inner combo box's list).
  [[nodiscard]] const std::string& List(int position) const { return entries_.at(static_cast<size_t>(position)); }

  // ---- List file.
  [[nodiscard]] const std::string& FileName() const { return fileName_; }
  void FileName(std::string_view path);
  // The folder that holds the program; the default list file lies in it.
  void ProgramFolder(std::string_view folder) { programFolder_ = folder; }
  [[nodiscard]] std::string ListFilePath() const;
  [[nodiscard]] bool LoadedFromFile();
  void SaveToFile();

  // ---- The container's property store: a new instance, loading and saving.
  void AmbientFont(const ControlFont& font) { ambientFont_ = font; }
  void InitProperties();
  void ReadProperties(const PropertyBag& bag);
  void WriteProperties(PropertyBag& bag) const;

  // ---- What the children report (called by the view's windows).
  void OnAreaTextEdited(std::string_view text);
  void OnAreaClick();
  void OnAreaMouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y);
  void OnAreaMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
  void OnSurfaceMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
  void OnKeyPress(int16_t& KeyAscii);
  // Raises KeyDown; then Up and Down, unless the container set KeyCode to 0, step the choice of an
  // enabled list (KeyCode becomes 0: the text area does not take them).
  void OnKeyDown(int16_t& KeyCode, int16_t& Shift);
  void OnKeyUp(int16_t& KeyCode, int16_t& Shift);
  void OnButtonMouseMove(int16_t& Button, int16_t& Shift, float& X, float& Y);
  void OnButtonMouseDown();
  void OnListChoice(int position);

 private:
  // Adds one item without selecting it (`AddListEntry`); `position` == ListCount() appends.
  void AddListEntry(std::string_view item, int position);
  void ShiftTagsDown(int index);
  void SelectEntry(int position);  // the inner combo box's own selection
  void TakeText(std::string_view text);
  void ShowPicture(ButtonPicture p);
  void SetBorder(uint32_t colour);
  void RaiseChange();
  void Changed(std::string_view property);

  // Keeps the control while one of its handlers runs; a Destroy meanwhile deletes it at the end.
  class Busy {
   public:
    explicit Busy(XPComboModel& control) : control_(control) { ++control_.busy_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() {
      if (--control_.busy_ == 0 && control_.destroyed_) delete &control_;
    }

   private:
    XPComboModel& control_;
  };

  XPComboView* view_;
  XPComboEvents events_;
  int busy_ = 0;            // handlers of the control now running
  bool destroyed_ = false;  // its windows went while one of them ran
  bool loading_ = false;  // events stay with the control while the container loads it

  // Appearance.
  uint32_t backColor_ = kWhite;
  uint32_t bodyBackColor_ = kWhite;
  uint32_t foreColor_ = kSystemWindowText;
  ControlFont ambientFont_ = DefaultContainerFont();
  ControlFont font_ = DefaultContainerFont();
  std::string toolTip_;
  bool enabled_ = false;
  bool areaEnabled_ = true;
  ButtonPicture picture_ = ButtonPicture::Normal;
  uint32_t borderColor_ = kBorderEnabled;
  XPComboLayout layout_ = corvane::ArrangeControls(kMinComboWidth, 9);

  // Entries and the text area.
  std::vector<std::string> entries_;
  int selected_ = -1;
  std::string text_ = "0";
  bool locked_ = false;
  int maxLength_ = 0;
  std::string fieldName_;

  // Tag codes.
  bool tagCode_ = false;
  std::array<std::string, kTagSlots> tagCodes_{};
  int lastTagIndex_ = 0;
  int currentIndex_ = 0;
  std::string currentTag_;
  std::string currentText_;

  // List file.
  std::string fileName_;
  std::string programFolder_ = ".";
};

}  // namespace corvane
