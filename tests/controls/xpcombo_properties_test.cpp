/*
 * Checks how the list control's state travels through a PropertyBag in both directions.
 * ReadProperties fills an XPComboModel, WriteProperties stores what differs from the defaults, and
 * a MirrorView records what the model passes on to its view. The bag's own rules for key case,
 * defaults and value types come first, since the load and save tests rest on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/xpcombo_definitions.h"
#include "controls/xpcombo_model.h"
#include "fake_view.h"

namespace corvane {
namespace {

// Sets just name and size and leaves the other fields as ControlFont has them, so the charset gets
// a check of its own.
ControlFont Font(const char* name, double size) {
  ControlFont f;
  f.Name = name;
  f.Size = size;
  return f;
}

TEST(PropertyBag, KeysIgnoreCaseAndDefaultsAreNotWritten) {
  PropertyBag bag;
  bag.WriteProperty<bool>("Locked", true, false);
  bag.WriteProperty<int32_t>("MaxLength", 0, 0);
  EXPECT_EQ(bag.Keys(), std::vector<std::string>{"Locked"});
  EXPECT_TRUE(bag.ReadProperty<bool>("LOCKED", false));
  // MaxLength was written with its default 0 and so never stored; the reader's own default, 7,
  // comes back.
  EXPECT_EQ(bag.ReadProperty<int32_t>("maxlength", 7), 7);
  // A value of another type reads as the default.
  EXPECT_EQ(bag.ReadProperty<int32_t>("locked", 3), 3);
  bag.WriteProperty<bool>("locked", false, false);  // back to the default: the key goes
  EXPECT_TRUE(bag.Empty());
}

TEST(Properties, LoginListDefinitionLoads) {
  testing::MirrorView view;
  XPComboModel c(&view);
  c.AmbientFont(Font("Tahoma", 8));
  c.Resize(2295, 315);
  int changes = 0;
  std::vector<std::string> told;
  // Both handlers are attached before ReadProperties, so an event raised during the load would be
  // counted.
  c.Events().Change = [&] { ++changes; };
  c.Events().PropertyChanged = [&](std::string_view p) { told.emplace_back(p); };

  const PropertyBag def = LoginListDefinition();
  EXPECT_EQ(def.Keys(), (std::vector<std::string>{"text", "font", "locked"}));
  c.ReadProperties(def);
  EXPECT_EQ(c.Text(), "点右侧手工选择线路→");
  EXPECT_EQ(view.text, "点右侧手工选择线路→");
  EXPECT_EQ(c.Font(), Font("宋体", 9));
  EXPECT_EQ(c.Font().Charset, kCharsetGb2312);
  EXPECT_TRUE(c.Locked());
  EXPECT_TRUE(view.locked);
  EXPECT_FALSE(c.Enabled());
  EXPECT_EQ(view.layout.text.top, 45);  // the layout ran after the font came in
  EXPECT_EQ(view.layout.width, 2295);
  EXPECT_EQ(changes, 0);  // loading raises nothing
  EXPECT_TRUE(told.empty());

  // Saved back, it gives the same keys (with the control's own spelling) and nothing else.
  PropertyBag saved;
  // The ambient font differs from the loaded 宋体 9, and Font is expected among the saved keys.
  c.AmbientFont(Font("Tahoma", 8));
  c.WriteProperties(saved);
  EXPECT_EQ(saved.Keys(), (std::vector<std::string>{"Text", "Font", "Locked"}));
}

TEST(Properties, LoadOrderRunsTheLayoutAfterTheFontAndBeforeEnabled) {
  testing::MirrorView view;
  XPComboModel c(&view);
  PropertyBag bag;
  bag.Set("Font", Font("宋体", 12));
  bag.Set("Enabled", true);
  bag.Set("TagCode", true);
  bag.Set("FileName", std::string("C:\\lists\\a.txt"));
  bag.Set("BackColor", int32_t{0x00E0E0E0});
  bag.Set("ForeColor", int32_t{0x000000FF});
  bag.Set("MaxLength", int32_t{12});
  bag.Set("ToolTipText", std::string("tip"));
  bag.Set("FieldName", std::string("Server"));
  bag.Set("ListIndex", int32_t{3});  // nothing to select in the empty list
  c.ReadProperties(bag);
  // Calling back() on an empty vector is undefined, so the test stops here if too few calls were
  // recorded.
  ASSERT_GE(view.calls.size(), 2u);
  EXPECT_EQ(view.calls.back(), "Arrange");
  // Top 0 belongs to 12 points, which shows that the layout used the font from the bag.
  EXPECT_EQ(view.layout.text.top, 0);
  // Enabled is the flag alone: the text area stays enabled and the button normal.
  EXPECT_TRUE(c.Enabled());
  EXPECT_TRUE(c.TagCode());
  EXPECT_EQ(c.FileName(), "C:\\lists\\a.txt");
  EXPECT_EQ(c.BackColor(), 0x00E0E0E0u);
  EXPECT_EQ(view.areaBack, 0x00E0E0E0u);
  EXPECT_EQ(c.BodyBackColor(), kWhite);  // the body keeps its white
  EXPECT_EQ(view.areaFore, 0x000000FFu);
  EXPECT_EQ(view.maxLength, 12);
  EXPECT_EQ(view.toolTip, "tip");
  EXPECT_EQ(c.FieldName(), "Server");
  EXPECT_EQ(c.ListIndex(), -1);
  EXPECT_EQ(c.Picture(), ButtonPicture::Normal);
  EXPECT_TRUE(c.AreaEnabled());
}

TEST(Properties, SaveWritesEveryChangedKeyInOrder) {
  testing::MirrorView view;
  // Stands for the view's selection in "abc": start 1, length 2, text "bc". The save has to fetch
  // it from the view.
  view.selection = {1, 2, "bc"};
  XPComboModel c(&view);
  c.AmbientFont(Font("宋体", 9));
  c.InitProperties();
  c.FileName("f.txt");
  c.TagCode(true);
  c.Enabled(true);
  c.FieldName("fld");
  c.ToolTipText("tip");
  c.MaxLength(3);
  c.Locked(true);
  // The new entry becomes the selected one, and its text is the part after the equals sign: "abc"
  // at ListIndex 0.
  c.AddItem("k=abc");
  c.ForeColor(0x00112233);
  c.Font(Font("Arial", 10));
  c.BackColor(0x00F0F0F0);
  PropertyBag bag;
  c.WriteProperties(bag);
  // The vectors are compared element by element, so the order counts too. It is the order of
  // saving, not that of the setter calls above: FileName is set first but written last.
  const std::vector<std::string> order = {"Text",      "BackColor", "Font",    "ForeColor", "ListIndex",
                                          "Locked",    "MaxLength", "ToolTipText", "FieldName", "Enabled",
                                          "TagCode",   "SelStart",  "SelLength",   "SelText",   "FileName"};
  EXPECT_EQ(bag.Keys(), order);
  EXPECT_EQ(ReadText(bag, "Text", "0"), "abc");
  EXPECT_EQ(bag.ReadProperty<int32_t>("ListIndex", -1), 0);
  EXPECT_EQ(ReadText(bag, "SelText", ""), "bc");
}

TEST(Properties, NewInstanceWritesNothing) {
  // Built without a view: the model must load and save with none attached.
  XPComboModel c;
  c.InitProperties();
  EXPECT_EQ(c.Text(), "0");
  PropertyBag bag;
  c.WriteProperties(bag);
  EXPECT_TRUE(bag.Empty());
  // Loading an empty definition gives the defaults.
  XPComboModel d;
  d.ReadProperties(bag);
  EXPECT_EQ(d.Text(), "0");
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.ForeColor(), kSystemWindowText);
  EXPECT_EQ(d.Font(), DefaultContainerFont());
}

}  // namespace
}  // namespace corvane
