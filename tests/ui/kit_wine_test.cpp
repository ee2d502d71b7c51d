// The window layer under Wine: labels that change colour and underline, timers, the pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/ui/wine_steps_win.h"
#include "ui/gdi_win.h"
#include "ui/label_win.h"
#include "ui/picture_win.h"
#include "ui/window_win.h"

namespace corvane {
namespace {

using namespace corvane::wine_steps;


// The pixels of a control as it paints itself (WM_PRINTCLIENT), as 0x00RRGGBB.
std::vector<uint32_t> Render(HWND control, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  ui::UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ui::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
  {
    ui::ScopedSelect select(dc.get(), bitmap.get());
    ::SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    ::GdiFlush();
  }
  const auto* p = static_cast<const uint32_t*>(bits);
  std::vector<uint32_t> out(p, p + width * height);
  for (auto& px : out) px &= 0xFFFFFF;
  return out;
}

// The longest run of one colour in any row.
int LongestRun(const std::vector<uint32_t>& px, int width, uint32_t colour) {
  int best = 0;
  for (size_t row = 0; row * width < px.size(); ++row) {
    int run = 0;
    for (int x = 0; x < width; ++x) {
      run = px[row * width + x] == colour ? run + 1 : 0;
      best = std::max(best, run);
    }
  }
  return best;
}

// A plain window of the kit to hold the controls under test.
ui::WindowSpec KitSpec(int width, int height) {
  ui::WindowSpec spec;
  spec.caption = "kit";
  spec.width = width;
  spec.height = height;
  return spec;
}

TEST(Kit, LabelColourAndUnderlineChangeByCode) {
  ui::Window window;
  ui::WindowSpec spec = KitSpec(200, 40);
  spec.back_colour = RGB(255, 255, 255);
  ASSERT_TRUE(window.Create(spec));
  ui::Label label;
  ASSERT_TRUE(label.Create(window, 1, ui::PixelRect{10, 10, 120, 17}, "线路自检", ui::LabelStyle{}));
  const auto black = Render(label.hwnd(), 120, 17);
  EXPECT_GT(std::count(black.begin(), black.end(), 0x000000u), 5) << "black text at first";

  label.SetColour(RGB(0, 51, 255));
  label.SetUnderline(true);
  EXPECT_TRUE(label.underline());
  const auto blue = Render(label.hwnd(), 120, 17);
  EXPECT_EQ(std::count(blue.begin(), blue.end(), 0x000000u), 0) << "no black left";
  EXPECT_GT(std::count(blue.begin(), blue.end(), 0x0033FFu), 5);
  // The underline is a line under all four characters: far longer than any stroke of them.
  EXPECT_GE(LongestRun(blue, 120, 0x0033FFu), 40);

  label.SetUnderline(false);
  const auto plain = Render(label.hwnd(), 120, 17);
  EXPECT_LT(LongestRun(plain, 120, 0x0033FFu), 20);
  window.Close();
}

TEST(Kit, TimerTicksUntilItStopsItself) {
  ui::Window window;
  ASSERT_TRUE(window.Create(KitSpec(50, 50)));
  int ticks = 0;
  window.StartTimer(7, 1, [&] {
    if (++ticks == 3) window.StopTimer(7);
  });
  // Run the thread's messages until the third tick, with a deadline against a hang.
  const DWORD deadline = ::GetTickCount() + 20000;
  MSG msg;
  while (ticks < 3 && ::GetTickCount() < deadline) {
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::DispatchMessageW(&msg);
    } else {
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
  }
  EXPECT_EQ(ticks, 3);
  // Stopped: no further tick arrives while the queue drains.
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  EXPECT_EQ(ticks, 3);
  window.Close();
}

TEST(Kit, CustomPointerIsTheWindowsAndItsControls) {
  ui::Window window;
  ASSERT_TRUE(window.Create(KitSpec(100, 50)));
  ui::Label label;
  ASSERT_TRUE(label.Create(window, 1, ui::PixelRect{0, 0, 50, 17}, "客服", ui::LabelStyle{}));
  const LPARAM hit = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
  window.SetPointer(ui::Pointer::kCustom);
  EXPECT_TRUE(::SendMessageW(window.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label.hwnd()), hit));
  EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32649)));  // the hand
  window.SetPointer(ui::Pointer::kDefault);
  EXPECT_FALSE(::SendMessageW(window.hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(label.hwnd()), hit));
  window.Close();
}

TEST(Kit, ADoubleClickOnAControlIsOneClick) {
  ui::Window window;
  ASSERT_TRUE(window.Create(KitSpec(100, 50)));
  ui::Picture button;
  ASSERT_TRUE(button.Create(window, 1, ui::PixelRect{0, 0, 73, 21}, true));
  ui::Label link;
  ASSERT_TRUE(link.Create(window, 2, ui::PixelRect{0, 25, 50, 17}, "客服", ui::LabelStyle{}));
  for (ui::Control* control : {static_cast<ui::Control*>(&button), static_cast<ui::Control*>(&link)}) {
    int clicks = 0;
    control->on_click = [&] { ++clicks; };
    const HWND h = control->hwnd();
    // The second press of a double-click comes as WM_LBUTTONDBLCLK only to a class that asks for it.
    EXPECT_NE(::GetClassLongPtrW(h, GCL_STYLE) & CS_DBLCLKS, 0u);
    const LPARAM at = MAKELPARAM(5, 5);
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(h, WM_LBUTTONUP, 0, at);
    ::SendMessageW(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessageW(h, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(clicks, 1) << "a double-click";
    EXPECT_NE(::GetCapture(), h) << "the release after the double-click frees the mouse";
    ::SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(h, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(clicks, 2) << "the next click";
  }
  window.Close();
}

TEST(Kit, AModalWindowClosesTheOpenDropDownListsFirst) {
  ui::Window window;
  ASSERT_TRUE(window.Create(KitSpec(200, 120)));
  window.ShowModeless();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
  const HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", style, 10, 10, 120, 100, window.hwnd(), nullptr,
                                       ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(combo, nullptr);
  for (const wchar_t* entry : {L"联通一号", L"联通二号", L"由系统自动选择线路"}) {
    ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
  }
  ::SendMessageW(combo, CB_SETCURSEL, 2, 0);
  ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_NE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetComboBoxInfo(combo, &info));

  ui::Window notice;
  ASSERT_TRUE(notice.Create(KitSpec(100, 50)));
  bool dropped = true, shown = true;
  Script({[&] {
    dropped = ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    shown = ::IsWindowVisible(info.hwndList) != FALSE;
    notice.Close();
  }});
  notice.ShowModal();
  EXPECT_FALSE(dropped) << "the list is closed while the modal window is up";
  EXPECT_FALSE(shown);
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 2) << "the choice stays";
  EXPECT_TRUE(::IsWindowEnabled(info.hwndList));
  // It opens and closes as before.
  ::SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_NE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_EQ(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
  window.Close();
}

}  // namespace
}  // namespace corvane
