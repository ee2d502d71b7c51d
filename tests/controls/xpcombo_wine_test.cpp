// XPCombo's windows under Wine, driven by window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/ansi.h"
#include "controls/xpcombo.h"
#include "controls/xpcombo_definitions.h"

namespace corvane {
namespace {

// The children's ids are derived from this one: 1201 * 10 plus 1 to 4, so the text area gets
// 12013.
constexpr int kId = 1201;

// The zeroed buffer makes a failed read return an empty string. The count of 255 includes the
// terminator, so longer texts are cut to 254 characters.
std::wstring TextOf(HWND h) {
  wchar_t buf[256] = {};
  GetWindowTextW(h, buf, 255);
  buf[255] = L'\0';
  return buf;
}

// GetWindowRect answers in screen coordinates. The RECT is handed to MapWindowPoints as two
// points, so both corners move into the parent's client area and the size is kept.
RECT PlaceIn(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Gives each test a fresh host window with one list control in it, loaded from the login
// definition: locked, with Enabled off and the hint as its text. Tests that need an enabled or
// unlocked list must set that themselves.
class XPComboWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"XPComboTestHost";
    // The class stays registered between tests, so later calls fail harmlessly and the result is
    // not checked; a real failure shows up as a null host.
    RegisterClassW(&wc);
    host = CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                           wc.hInstance, nullptr);
    ASSERT_NE(host, nullptr);
    const PropertyBag def = LoginListDefinition();
    combo = XPCombo::Create(host, kId, 100, 20, 153, 40, &def);
    ASSERT_NE(combo, nullptr);
    // Attached after Create, so changes starts at 0 whatever the load does. Tests that fill the
    // list first set it back to 0 before the step they measure.
    combo->Events().Change = [this] { ++changes; };
  }
  // Destroying the host destroys its child windows as well, the control's among them. The combo
  // pointer must not be used after this.
  void TearDown() override { DestroyWindow(host); }

  HWND Part(XPComboChild c) const { return combo->Child(c); }
  // SendMessageW returns after the window has handled the message, so a check can follow at once
  // without a message loop.
  LRESULT ToCombo(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { return SendMessageW(Part(XPComboChild::JCombo), msg, wp, lp); }
  void PressButton() const { SendMessageW(Part(XPComboChild::JImgCbo), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8)); }
  // Sends the character alone, with no WM_KEYDOWN before it, so this exercises KeyPress and not
  // KeyDown.
  void Type(wchar_t ch) const { SendMessageW(Part(XPComboChild::JTexto), WM_CHAR, ch, 1); }

  HWND host = nullptr;
  XPCombo* combo = nullptr;
  int changes = 0;
};

TEST_F(XPComboWindow, ChildrenAreRealWindowsInTheirPlaces) {
  const struct {
    XPComboChild child;
    const wchar_t* cls;
    int id;
  } kinds[] = {{XPComboChild::JTexto, L"Edit", 12013}, {XPComboChild::JCombo, L"ComboBox", 12014},
               {XPComboChild::BackMain, L"XPComboBody", 12011}, {XPComboChild::JImgCbo, L"XPComboButton", 12012}};
  for (const auto& k : kinds) {
    wchar_t cls[64] = {};
    GetClassNameW(Part(k.child), cls, 63);
    EXPECT_EQ(lstrcmpiW(cls, k.cls), 0) << Narrow(cls);
    EXPECT_EQ(GetDlgCtrlID(Part(k.child)), k.id);
  }
  RECT own{};
  GetClientRect(combo->hwnd(), &own);
  EXPECT_EQ(own.right, 153);
  EXPECT_EQ(own.bottom, 21);  // whatever height the container gave
  // These are the layout's twips divided by 15: left 75 gives 5, width 1920 gives 128, height 195
  // gives 13.
  const RECT text = PlaceIn(Part(XPComboChild::JTexto), Part(XPComboChild::BackMain));
  EXPECT_EQ(text.left, 5);
  EXPECT_EQ(text.top, 3);  // 9 pt: 45 twips
  EXPECT_EQ(text.right - text.left, 128);
  EXPECT_EQ(text.bottom - text.top, 13);
  const RECT button = PlaceIn(Part(XPComboChild::JImgCbo), Part(XPComboChild::BackMain));
  EXPECT_EQ(button.left, 134);
  EXPECT_EQ(button.top, 2);
  EXPECT_EQ(button.right - button.left, 17);
  // The closed inner combo box ends with the control, so its list opens just below it.
  const RECT inner = PlaceIn(Part(XPComboChild::JCombo), combo->hwnd());
  EXPECT_EQ(inner.top, 2);
  EXPECT_EQ(inner.bottom, 21);
  EXPECT_EQ(inner.right - inner.left, 153);
  // The body lies above it.
  EXPECT_EQ(ChildWindowFromPointEx(combo->hwnd(), POINT{50, 10}, CWP_ALL), Part(XPComboChild::BackMain));
}

TEST_F(XPComboWindow, LoginDefinitionAndTextThroughTheControlsWindow) {
  EXPECT_EQ(Narrow(TextOf(combo->hwnd())), "点右侧手工选择线路→");
  EXPECT_EQ(Narrow(TextOf(Part(XPComboChild::JTexto))), "点右侧手工选择线路→");
  EXPECT_TRUE(GetWindowLongW(Part(XPComboChild::JTexto), GWL_STYLE) & ES_READONLY);
  // The lock stops the user's typing but not a text set by the program, which still arrives and
  // raises one Change.
  SetWindowTextW(combo->hwnd(), L"电信1号线路");
  EXPECT_EQ(combo->Text(), "电信1号线路");
  EXPECT_EQ(changes, 1);
}

TEST_F(XPComboWindow, EntriesAreMirroredIntoTheComboBox) {
  combo->AddItem("联通1号线路");
  combo->AddItem("联通2号线路");
  // Inserting at 0 moves the others down, giving first, 联通1号线路, 联通2号线路. RemoveItem(1) then takes
  // out 联通1号线路.
  combo->AddItem("first", 0);
  combo->RemoveItem(1);
  ASSERT_EQ(ToCombo(CB_GETCOUNT), 2);
  wchar_t buf[64] = {};
  ToCombo(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
  EXPECT_EQ(Narrow(buf), "first");
  ToCombo(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(buf));
  EXPECT_EQ(Narrow(buf), "联通2号线路");
  EXPECT_EQ(ToCombo(CB_GETCURSEL), combo->ListIndex());
  EXPECT_EQ(Narrow(TextOf(Part(XPComboChild::JTexto))), combo->Text());
}

TEST_F(XPComboWindow, ButtonOpensAndClosesTheList) {
  combo->Enabled(true);
  combo->AddItem("a");
  EXPECT_EQ(ToCombo(CB_GETDROPPEDSTATE), 0);
  PressButton();
  EXPECT_NE(ToCombo(CB_GETDROPPEDSTATE), 0);
  // The press has already put the normal picture back, although the list is still open.
  EXPECT_EQ(combo->ShownPicture(), XPCombo::PictureHandle(ButtonPicture::Normal));
  PressButton();  // the list reports itself open: the close request goes
  EXPECT_EQ(ToCombo(CB_GETDROPPEDSTATE), 0);
}

TEST_F(XPComboWindow, KeyChoiceSetsTheTextAndRaisesChangeWhileLocked) {
  combo->AddItem("一");
  combo->AddItem("二");
  // Adding an entry selects it, so the selection is moved back to the first one; otherwise Down
  // would have nowhere to go.
  combo->ListIndex(0);
  changes = 0;
  ToCombo(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(combo->ListIndex(), 1);
  EXPECT_EQ(combo->Text(), "二");
  EXPECT_EQ(changes, 1);
}

TEST_F(XPComboWindow, ADisabledListNeverChangesByKey) {
  for (const char* entry : {"一", "二", "三"}) combo->AddItem(entry);
  // The middle entry is selected so that keys in both directions would have somewhere to move.
  combo->ListIndex(1);
  // Enabled was already off from the load, but that is the flag alone; this call applies it to the
  // windows.
  combo->Enabled(false);
  changes = 0;
  // Keys as they reach the inner combo box, or the text area, when either has the focus.
  for (const UINT key : {VK_DOWN, VK_UP, VK_END, VK_HOME, VK_NEXT, VK_PRIOR}) {
    ToCombo(WM_KEYDOWN, key, 1);
    // SendMessageW reaches a disabled window too, so the key really arrives and has to be ignored
    // there.
    SendMessageW(Part(XPComboChild::JTexto), WM_KEYDOWN, key, 1);
  }
  EXPECT_EQ(combo->ListIndex(), 1);
  EXPECT_EQ(combo->Text(), "二");
  EXPECT_EQ(ToCombo(CB_GETCURSEL), 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(XPComboWindow, TheOpenListHasTheKeysAndGivesThemBackToTheTextArea) {
  // The host is shown and brought to the front because the test checks which child has the
  // keyboard focus.
  ShowWindow(host, SW_SHOW);
  SetForegroundWindow(host);
  combo->Enabled(true);
  for (const char* entry : {"一", "二", "三"}) combo->AddItem(entry);
  changes = 0;
  // Both rounds start at 三, the entry added last, and Up moves to 二. Escape drops that move and
  // raises nothing; Return keeps it and raises one Change. The count runs on across the rounds.
  const struct {
    UINT key;
    const char* text;  // after Up and this key
    int changes;
  } cases[] = {{VK_ESCAPE, "三", 0}, {VK_RETURN, "二", 1}};
  for (const auto& c : cases) {
    PressButton();
    ASSERT_NE(ToCombo(CB_GETDROPPEDSTATE), 0);
    EXPECT_EQ(GetFocus(), Part(XPComboChild::JCombo)) << "the open list takes the keys";
    ToCombo(WM_KEYDOWN, VK_UP, 1);
    ToCombo(WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(ToCombo(CB_GETDROPPEDSTATE), 0) << c.key;
    // Messages still waiting in the queue are dispatched before the text and the focus are
    // checked, since sending the keys does not empty the queue.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(combo->Text(), c.text) << c.key;
    EXPECT_EQ(ToCombo(CB_GETCURSEL), combo->ListIndex()) << c.key;
    EXPECT_EQ(changes, c.changes) << c.key;
    EXPECT_EQ(GetFocus(), Part(XPComboChild::JTexto)) << c.key;
  }
  // A list that is disabled while open closes.
  PressButton();
  ASSERT_NE(ToCombo(CB_GETDROPPEDSTATE), 0);
  combo->Enabled(false);
  EXPECT_EQ(ToCombo(CB_GETDROPPEDSTATE), 0);
}

TEST_F(XPComboWindow, LockedBlocksTypingAndKeyAsciiZeroKeepsACharacterOut) {
  combo->Text("");
  changes = 0;
  Type(L'x');
  EXPECT_EQ(combo->Text(), "");
  EXPECT_EQ(changes, 0);
  combo->Locked(false);
  // Of the four characters, x and 电 pass, q is dropped and a arrives as b. That makes "xb电" and
  // three changes; the dropped one raises none.
  combo->Events().KeyPress = [](int16_t& k) {
    if (k == 'q') k = 0;
    if (k == 'a') k = 'b';
  };
  for (const wchar_t ch : {L'x', L'q', L'a', L'电'}) Type(ch);
  EXPECT_EQ(combo->Text(), "xb电");
  EXPECT_EQ(changes, 3);
}

TEST_F(XPComboWindow, KeyCodeZeroKeepsAKeyFromTheTextArea) {
  // A locked text area is read-only and would ignore Delete anyway, so the veto could not be seen.
  combo->Locked(false);
  int ups = 0;
  combo->Events().KeyDown = [](int16_t& code, int16_t&) {
    if (code == VK_DELETE) code = 0;
  };
  combo->Events().KeyUp = [&](int16_t&, int16_t&) { ++ups; };
  const HWND edit = Part(XPComboChild::JTexto);
  // The caret stands at the start each time. Delete would remove the a but is vetoed; End moves
  // only the caret, and Back has nothing before it to remove.
  const struct {
    UINT key;
    const char* after;
  } cases[] = {{VK_DELETE, "abc"}, {VK_END, "abc"}, {VK_BACK, "abc"}};
  for (const auto& c : cases) {
    combo->Text("abc");
    SendMessageW(edit, EM_SETSEL, 0, 0);
    SendMessageW(edit, WM_KEYDOWN, c.key, 1);
    SendMessageW(edit, WM_KEYUP, c.key, 0xC0000001);
    EXPECT_EQ(combo->Text(), c.after) << c.key;
  }
  // KeyUp comes for all three keys, the vetoed Delete included.
  EXPECT_EQ(ups, 3);
  // Without the handler's veto the key does its work.
  combo->Events().KeyDown = nullptr;
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
  EXPECT_EQ(combo->Text(), "bc");
}

TEST_F(XPComboWindow, EnabledFalseShowsTheDisabledPictureAndDisablesTheTextArea) {
  EXPECT_FALSE(combo->Enabled());
  EXPECT_TRUE(IsWindowEnabled(Part(XPComboChild::JTexto)));  // the loaded flag has no look yet
  // The value goes from false to false, yet the call must still apply the disabled look, so the
  // setter may not return early when the value is unchanged.
  combo->Enabled(false);
  EXPECT_EQ(combo->ShownPicture(), XPCombo::PictureHandle(ButtonPicture::Disabled));
  EXPECT_FALSE(IsWindowEnabled(Part(XPComboChild::JTexto)));
  EXPECT_EQ(combo->BorderColor(), 0x00C0C0C0u);
  PressButton();  // the button leaves the pointer alone while disabled
  EXPECT_EQ(ToCombo(CB_GETDROPPEDSTATE), 0);
  combo->Enabled(true);
  EXPECT_EQ(combo->ShownPicture(), XPCombo::PictureHandle(ButtonPicture::Normal));
  EXPECT_TRUE(IsWindowEnabled(Part(XPComboChild::JTexto)));
}

TEST_F(XPComboWindow, ButtonHoverStaysAfterThePointerLeaves) {
  combo->Enabled(true);
  int moves = 0;
  combo->Events().MouseMove = [&](int16_t&, int16_t&, float& x, float&) {
    ++moves;
    // 5 pixels times 15 is 75 twips. The count of moves below proves that this check ran.
    EXPECT_EQ(x, 75.0f);  // in twips, relative to the button
  };
  SendMessageW(Part(XPComboChild::JImgCbo), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // Moving on to the body does not bring the normal picture back; that takes the ResetPic call
  // below.
  SendMessageW(Part(XPComboChild::BackMain), WM_MOUSEMOVE, 0, MAKELPARAM(40, 5));
  EXPECT_EQ(combo->ShownPicture(), XPCombo::PictureHandle(ButtonPicture::Hover));
  EXPECT_EQ(moves, 1);  // the body raises nothing
  combo->ResetPic();
  EXPECT_EQ(combo->ShownPicture(), XPCombo::PictureHandle(ButtonPicture::Normal));
}

TEST_F(XPComboWindow, ClickAndMouseDownComeFromTheTextArea) {
  int downs = 0, clicks = 0;
  combo->Events().MouseDown = [&](int16_t& b, int16_t&, float&, float&) {
    EXPECT_EQ(b, 1);
    ++downs;
  };
  combo->Events().Click = [&] { ++clicks; };
  const HWND edit = Part(XPComboChild::JTexto);
  SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_EQ(downs, 1);
  // Click comes with the release of the button, not with the press.
  EXPECT_EQ(clicks, 0);
  SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(clicks, 1);
  PressButton();
  // Closes the list if the press opened it. Neither step may add to the counts, which belong to
  // the text area.
  ToCombo(CB_SHOWDROPDOWN, FALSE);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(XPComboWindow, BiggerFontMovesTheTextAreaUpAndNarrowWidthIsRefused) {
  ControlFont f = combo->Font();
  f.Size = 12;
  combo->Font(f);
  EXPECT_EQ(PlaceIn(Part(XPComboChild::JTexto), Part(XPComboChild::BackMain)).top, 0);
  // 20 pixels are 300 twips, below the minimum of 400, and 400 / 15 = 26.67 rounds to 27. The
  // height of 50 is refused as well.
  SetWindowPos(combo->hwnd(), nullptr, 0, 0, 20, 50, SWP_NOMOVE | SWP_NOZORDER);
  RECT own{};
  GetClientRect(combo->hwnd(), &own);
  EXPECT_EQ(own.right, 27);  // 400 twips
  EXPECT_EQ(own.bottom, 21);
}

}  // namespace
}  // namespace corvane
