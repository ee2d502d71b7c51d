// A window that places four list controls the way the login window does, for the tests under Wine.
//
//   xpcombo_host.exe            four locked lists; the first enabled, the other three disabled
//   xpcombo_host.exe unlocked   the same, but the first list is not locked (typing is possible)
//   xpcombo_host.exe long       the first list holds 43 entries, as the game list does with two full
//                               carriers (21 servers each and the automatic entry)
//
// Beside each list a label counts its events: "Change=<n> Click=<n>" (id 9001 to 9004). A '#' typed
// into a list is kept out by the host's KeyPress handler, which sets KeyAscii to 0.
#include <windows.h>

#include <array>
#include <string>

#include "base/ansi.h"
#include "controls/xpcombo.h"
#include "controls/xpcombo_definitions.h"
#include "controls/xpcombo_layout.h"

namespace {

using corvane::TwipsToPixels;

constexpr wchar_t kCaption[] = L"XPCombo host";
constexpr int kFirstListId = 1201;
constexpr int kFirstCountId = 9001;

struct Counts {
  int change = 0;
  int click = 0;
};

std::array<Counts, 4> counts;
std::array<HWND, 4> countLabels{};

void ShowCounts(size_t i) {
  const std::wstring text = L"Change=" + std::to_wstring(counts[i].change) + L" Click=" + std::to_wstring(counts[i].click);
  SetWindowTextW(countLabels[i], text.c_str());
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int) {
  const std::wstring command = GetCommandLineW();
  const bool unlocked = command.find(L"unlocked") != std::wstring::npos;
  const bool longList = command.find(L" long") != std::wstring::npos;

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = HostProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"XPComboHost";
  RegisterClassExW(&wc);
  RECT frame{0, 0, 400, 140};
  AdjustWindowRect(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE);
  HWND host = CreateWindowExW(0, wc.lpszClassName, kCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, inst, nullptr);
  HFONT labelFont = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, L"宋体");

  // Places as the login window gives them, in twips: left 1500, width 2295, tops below.
  const int tops[4] = {3320, 3680, 4050, 4420};
  const char* options[4] = {"我是网通", "我是电信", "网游代理", "全网加速"};
  const corvane::PropertyBag definition = corvane::LoginListDefinition();
  std::array<corvane::XPCombo*, 4> lists{};
  const int shift = TwipsToPixels(3000);  // the host shows only the lists' part of the window
  for (size_t i = 0; i < 4; ++i) {
    const int y = TwipsToPixels(tops[i]) - shift;
    HWND label = CreateWindowExW(0, L"STATIC", corvane::Widen(options[i]).c_str(), WS_CHILD | WS_VISIBLE, 20, y + 4, 78, 16,
                                 host, nullptr, inst, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFont), FALSE);
    lists[i] = corvane::XPCombo::Create(host, kFirstListId + static_cast<int>(i), TwipsToPixels(1500), y,
                                        TwipsToPixels(2295), TwipsToPixels(315), &definition);
    if (!lists[i]) return 3;
    countLabels[i] = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 262, y + 4, 130, 16, host,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstCountId + static_cast<int>(i))),
                                     inst, nullptr);
    lists[i]->Events().Change = [i] {
      ++counts[i].change;
      ShowCounts(i);
    };
    lists[i]->Events().Click = [i] {
      ++counts[i].click;
      ShowCounts(i);
    };
    lists[i]->Events().KeyPress = [](int16_t& KeyAscii) {
      if (KeyAscii == '#') KeyAscii = 0;
    };
  }

  // Filled as the login window fills them from its built-in servers, then its line option applied.
  for (int n = 1; n <= 8; ++n) lists[1]->AddItem("电信" + std::to_string(n) + "号线路");
  const int servers = longList ? 21 : 8;
  for (int n = 1; n <= servers; ++n) lists[0]->AddItem("联通" + std::to_string(n) + "号线路");
  if (longList) {
    for (int n = 1; n <= servers; ++n) lists[0]->AddItem("电信" + std::to_string(n) + "号线路");
  }
  lists[0]->AddItem("由系统自动选择线路");
  lists[1]->AddItem("由系统自动选择线路");
  for (size_t i = 0; i < 4; ++i) {
    lists[i]->Locked(true);
    lists[i]->Enabled(i == 0);
  }
  if (unlocked) lists[0]->Locked(false);
  for (size_t i = 0; i < 4; ++i) {
    counts[i] = {};
    ShowCounts(i);
  }

  ShowWindow(host, SW_SHOW);
  UpdateWindow(host);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  DeleteObject(labelFont);
  return 0;
}
