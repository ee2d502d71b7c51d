// XPCombo under Wine: the container closes the control while a press on its button lets the waiting
// messages run (the login window's one-second tick at the hand-over closes the window so).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "controls/xpcombo.h"
#include "controls/xpcombo_definitions.h"

namespace corvane {
namespace {

constexpr UINT_PTR kTick = 1;

// Blocks the size of the control, filled while the host closes: a control freed too early would
// hand its memory to them, and the press that is still running would then read this filler.
std::vector<void*> filler;

LRESULT CALLBACK ClosingHostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER && wp == kTick) {
    DestroyWindow(hwnd);
    for (int i = 0; i < 16; ++i) {
      void* block = ::operator new(sizeof(XPCombo));
      std::memset(block, 0xCC, sizeof(XPCombo));
      filler.push_back(block);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND MakeHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ClosingHostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"XPComboClosingHost";
  RegisterClassW(&wc);
  return CreateWindowExW(0, wc.lpszClassName, L"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                         nullptr, wc.hInstance, nullptr);
}

TEST(XPComboLifetime, HostClosedByItsTimerWhileTheListOpens) {
  for (int round = 0; round < 3; ++round) {
    const HWND host = MakeHost();
    ASSERT_NE(host, nullptr);
    const PropertyBag def = LoginListDefinition();
    XPCombo* combo = XPCombo::Create(host, 1201, 100, 20, 153, 21, &def);
    ASSERT_NE(combo, nullptr);
    combo->Enabled(true);
    combo->AddItem("联通1号线路");
    int changes = 0;
    combo->Events().Change = [&] { ++changes; };
    const HWND own = combo->hwnd();
    const HWND button = combo->Child(XPComboChild::JImgCbo);

    // The tick waits in the queue; the press lets it run before the button is painted normal again.
    PostMessageW(host, WM_TIMER, kTick, 0);
    SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 8));

    EXPECT_FALSE(IsWindow(host));
    EXPECT_FALSE(IsWindow(own));
    EXPECT_EQ(changes, 0);
    for (void* block : filler) ::operator delete(block);
    filler.clear();
  }
}

}  // namespace
}  // namespace corvane
