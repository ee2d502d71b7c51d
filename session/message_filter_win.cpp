#include "session/message_filter_win.h"

namespace corvane::session {
namespace {

// The values and signatures of winuser.h for Vista and 7, which a build for XP does not declare.
constexpr DWORD kMsgFltAllow = 1;  // MSGFLT_ALLOW
constexpr DWORD kMsgFltAdd = 1;    // MSGFLT_ADD
using ChangeWindowMessageFilterExFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
using ChangeWindowMessageFilterFn = BOOL(WINAPI*)(UINT, DWORD);

template <typename F>
F Find(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

}  // namespace

MessageFilterFunctions UserMessageFilter(HWND window) {
  MessageFilterFunctions out;
  const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (const auto ex = Find<ChangeWindowMessageFilterExFn>(user32, "ChangeWindowMessageFilterEx")) {
    out.allowForWindow = [ex, window](uint32_t message) {
      return ex(window, message, kMsgFltAllow, nullptr) != FALSE;
    };
  }
  if (const auto process = Find<ChangeWindowMessageFilterFn>(user32, "ChangeWindowMessageFilter")) {
    out.allowForProcess = [process](uint32_t message) {
      return process(message, kMsgFltAdd) != FALSE;
    };
  }
  return out;
}

}  // namespace corvane::session
