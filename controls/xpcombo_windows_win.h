// The window procedures behind XPCombo and its own child classes (internal to controls/).
#pragma once

#include <windows.h>

#include <cstdint>

namespace corvane {

class XPCombo;

struct XPComboWindows {
  static constexpr const wchar_t* kControlClass = L"XPCombo";
  static constexpr const wchar_t* kBodyClass = L"XPComboBody";
  static constexpr const wchar_t* kButtonClass = L"XPComboButton";

  [[nodiscard]] static bool Register();
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT CALLBACK BodyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id, DWORD_PTR data) noexcept;

  // The control a window of ours belongs to (from GWLP_USERDATA).
  [[nodiscard]] static XPCombo* Owner(HWND hwnd);
  // The control whose window is being made on this thread, until its WM_NCCREATE takes it.
  static thread_local XPCombo* pending;
};

// Mouse and key arguments as the control's events give them.
[[nodiscard]] int16_t EventButtons(WPARAM wp);  // 1 left, 2 right, 4 middle
[[nodiscard]] int16_t EventShift(WPARAM wp);    // 1 Shift, 2 Ctrl, 4 Alt
[[nodiscard]] int16_t EventShiftNow();
[[nodiscard]] int16_t EventKeyShift(LPARAM lp);  // for a key message
[[nodiscard]] float EventTwips(int pixels);
// A typed character as its ANSI code (a double-byte character as lead * 256 + trail), and back.
[[nodiscard]] int16_t KeyAsciiOf(wchar_t ch);
[[nodiscard]] wchar_t CharOfKeyAscii(int16_t key);

}  // namespace corvane
