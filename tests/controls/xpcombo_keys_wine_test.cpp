// XPCombo under Wine: KeyDown and KeyUp for the keys that come as system keys (held with Alt, and F10).
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "controls/xpcombo.h"
#include "controls/xpcombo_definitions.h"

namespace corvane {
namespace {

constexpr LPARAM kAltDown = LPARAM{1} << 29;
constexpr LPARAM kKeyUp = static_cast<LPARAM>(0xC0000001u);

struct Key {
  bool down;
  int16_t code;
  int16_t shift;
  bool operator==(const Key&) const = default;
};

TEST(XPComboKeys, SystemKeysRaiseKeyDownAndKeyUp) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"XPComboKeysHost";
  RegisterClassW(&wc);
  // Without a window menu, so that F10 and Alt, passed on to the system, start no menu loop.
  const HWND host = CreateWindowExW(0, wc.lpszClassName, L"host", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                                    wc.hInstance, nullptr);
  ASSERT_NE(host, nullptr);
  const PropertyBag def = LoginListDefinition();
  XPCombo* combo = XPCombo::Create(host, 1201, 100, 20, 153, 21, &def);
  ASSERT_NE(combo, nullptr);
  std::vector<Key> keys;
  combo->Events().KeyDown = [&](int16_t& code, int16_t& shift) { keys.push_back({true, code, shift}); };
  combo->Events().KeyUp = [&](int16_t& code, int16_t& shift) { keys.push_back({false, code, shift}); };

  for (const HWND target : {combo->Child(XPComboChild::JTexto), combo->hwnd()}) {
    keys.clear();
    SendMessageW(target, WM_SYSKEYDOWN, VK_F10, 1);
    SendMessageW(target, WM_SYSKEYUP, VK_F10, kKeyUp);
    SendMessageW(target, WM_SYSKEYDOWN, 'X', 1 | kAltDown);
    SendMessageW(target, WM_SYSKEYUP, 'X', kKeyUp | kAltDown);
    const std::vector<Key> expected = {{true, VK_F10, 0}, {false, VK_F10, 0}, {true, 'X', 4}, {false, 'X', 4}};
    EXPECT_EQ(keys, expected);
  }
  DestroyWindow(host);
}

}  // namespace
}  // namespace corvane
