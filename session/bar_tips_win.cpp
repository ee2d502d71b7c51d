#include "session/bar_tips_win.h"

#include <commctrl.h>

#include "base/ansi.h"

namespace corvane::session {
namespace {

TOOLINFOW ToolFor(HWND owner, HWND tool, wchar_t* text) {
  TOOLINFOW info{};
  // The first form of the record: every version of the common controls takes it.
  info.cbSize = TTTOOLINFOW_V1_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = owner;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = text;
  return info;
}

}  // namespace

void BarTips::Create(HWND owner) {
  owner_ = owner;
  tips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner,
                            nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

void BarTips::Add(HWND tool) {
  if (tips_ == nullptr) return;
  wchar_t empty[] = L"";
  TOOLINFOW info = ToolFor(owner_, tool, empty);
  ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void BarTips::Set(HWND tool, std::string_view utf8) {
  if (tips_ == nullptr) return;
  std::wstring text = Widen(utf8);
  TOOLINFOW info = ToolFor(owner_, tool, text.data());
  ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace corvane::session
