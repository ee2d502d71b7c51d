// The tests' GUI driver: looks at the windows of a running program from inside Wine.
//
//   driver list                       top-level windows: hwnd, class, visible, enabled, rect, caption
//   driver find CAPTION               hwnd of the top-level window with that caption (exit 1: none)
//   driver children WINDOW            child windows: id, hwnd, class, visible, enabled, rect, text
//   driver text WINDOW [ID]           text of the window or of its child with that control id
//   driver rect WINDOW [ID]           screen rectangle: left top width height
//   driver state WINDOW [ID]          visible enabled (1 or 0 each)
//   driver click WINDOW ID            BM_CLICK to a button
//   driver close WINDOW               WM_CLOSE
//   driver foreground                 caption of the foreground window
//   driver class CLASS                hwnd of the first top-level window of that class
//   driver send WINDOW MSG WP LP      SendMessage (numbers in C notation); prints the result
//   driver broadcast NAME             the registered message NAME posted to every top-level window,
//                                     as the shell posts "TaskbarCreated" when it starts
//   driver tray-forget WINDOW         removes the window's notification-area icon (id 0), as a
//                                     restarted shell has forgotten it
//   driver focus WINDOW               control id of the focused window of WINDOW's thread (0: none)
//   driver iconic WINDOW              1 when the window is minimized, else 0
//   driver show WINDOW CMD            ShowWindow with that SW_ number
//   driver post WINDOW MSG [WP [LP]]  PostMessage to the window (numbers, 0x for hex)
//   driver post-to WINDOW ID MSG WP LP  PostMessage to its child with that control id
//   driver checked WINDOW ID          1 when the button is ticked (BM_GETCHECK), else 0
//   driver items WINDOW ID            the entries of a combo box, one a line
//   driver watch CAPTION ID           runs until killed: every text that control shows in any
//                                     top-level window of that caption, once per change, as
//                                     hwnd, tab, text (a text shown for a moment is seen too)
//
// WINDOW is a caption, or #HEX for a window handle. Output is UTF-8, one record a line, fields
// separated by tabs. Exit code 0 on success, 1 when the window or control is not there, 2 on misuse.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace {

void Write(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  out += '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
}

std::wstring TextOf(HWND hwnd) {
  wchar_t buf[4096] = {};
  // WM_GETTEXT reaches controls of other processes too.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000, nullptr);
  buf[4095] = 0;
  return buf;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buf[256] = {};
  GetClassNameW(hwnd, buf, 256);
  return buf;
}

std::wstring Hex(HWND hwnd) {
  wchar_t buf[32];
  swprintf(buf, 32, L"#%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(hwnd)));
  return buf;
}

std::wstring RectOf(HWND hwnd) {
  RECT r = {};
  GetWindowRect(hwnd, &r);
  wchar_t buf[96];
  swprintf(buf, 96, L"%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return buf;
}

std::wstring Flags(HWND hwnd) {
  return std::wstring(IsWindowVisible(hwnd) ? L"1" : L"0") + L"\t" + (IsWindowEnabled(hwnd) ? L"1" : L"0");
}

struct Search {
  std::wstring caption;
  std::wstring cls;
  HWND found = nullptr;
  bool list = false;
};

BOOL CALLBACK EachTop(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  if (s->list) {
    Write(Hex(hwnd) + L"\t" + ClassOf(hwnd) + L"\t" + Flags(hwnd) + L"\t" + RectOf(hwnd) + L"\t" + TextOf(hwnd));
    return TRUE;
  }
  if (!s->cls.empty() ? ClassOf(hwnd) == s->cls : TextOf(hwnd) == s->caption) {
    // Prefer a visible window when several share the caption.
    if (!s->found || (!IsWindowVisible(s->found) && IsWindowVisible(hwnd))) s->found = hwnd;
  }
  return TRUE;
}

HWND FindTop(const std::wstring& spec) {
  if (!spec.empty() && spec[0] == L'#') {
    HWND h = reinterpret_cast<HWND>(static_cast<UINT_PTR>(wcstoul(spec.c_str() + 1, nullptr, 16)));
    return IsWindow(h) ? h : nullptr;
  }
  Search s;
  s.caption = spec;
  EnumWindows(EachTop, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

BOOL CALLBACK EachChild(HWND hwnd, LPARAM) {
  wchar_t id[16];
  swprintf(id, 16, L"%d", GetDlgCtrlID(hwnd));
  Write(std::wstring(id) + L"\t" + Hex(hwnd) + L"\t" + ClassOf(hwnd) + L"\t" + Flags(hwnd) + L"\t" + RectOf(hwnd) +
        L"\t" + TextOf(hwnd));
  return TRUE;
}

struct ChildSearch {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindChildById(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ChildSearch*>(lp);
  if (GetDlgCtrlID(hwnd) == s->id) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A control anywhere below the window (controls may sit inside frames or user controls).
HWND Control(HWND top, const std::wstring& id) {
  if (id.empty()) return top;
  ChildSearch s{static_cast<int>(wcstol(id.c_str(), nullptr, 0))};
  EnumChildWindows(top, FindChildById, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

struct Watch {
  std::wstring caption;
  int id = 0;
  std::vector<std::pair<HWND, std::wstring>> seen;  // the last text of each window
};

BOOL CALLBACK WatchTop(HWND hwnd, LPARAM lp) {
  auto* w = reinterpret_cast<Watch*>(lp);
  wchar_t caption[256] = {};
  GetWindowTextW(hwnd, caption, 256);  // the stored caption, without a message to the window
  if (w->caption != caption) return TRUE;
  ChildSearch s{w->id};
  EnumChildWindows(hwnd, FindChildById, reinterpret_cast<LPARAM>(&s));
  if (!s.found) return TRUE;
  const std::wstring text = TextOf(s.found);
  for (auto& [h, last] : w->seen) {
    if (h == hwnd) {
      if (last != text) {
        last = text;
        Write(Hex(hwnd) + L"\t" + text);
      }
      return TRUE;
    }
  }
  w->seen.emplace_back(hwnd, text);
  Write(Hex(hwnd) + L"\t" + text);
  return TRUE;
}

}  // namespace

int main() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 2) return 2;
  std::vector<std::wstring> a(argv + 1, argv + argc);
  const std::wstring& cmd = a[0];
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : std::wstring(); };

  if (cmd == L"list") {
    Search s;
    s.list = true;
    EnumWindows(EachTop, reinterpret_cast<LPARAM>(&s));
    return 0;
  }
  if (cmd == L"foreground") {
    HWND h = GetForegroundWindow();
    if (!h) return 1;
    Write(Hex(h) + L"\t" + TextOf(h));
    return 0;
  }
  if (cmd == L"class") {
    Search s;
    s.cls = arg(1);
    EnumWindows(EachTop, reinterpret_cast<LPARAM>(&s));
    if (!s.found) return 1;
    Write(Hex(s.found) + L"\t" + RectOf(s.found));
    return 0;
  }

  if (cmd == L"broadcast") {
    const UINT message = RegisterWindowMessageW(arg(1).c_str());
    if (message == 0 || !PostMessageW(HWND_BROADCAST, message, 0, 0)) return 1;
    return 0;
  }

  if (cmd == L"watch") {
    Watch w;
    w.caption = arg(1);
    w.id = static_cast<int>(wcstol(arg(2).c_str(), nullptr, 0));
    for (;;) {
      EnumWindows(WatchTop, reinterpret_cast<LPARAM>(&w));
      Sleep(5);
    }
  }

  HWND top = FindTop(arg(1));
  if (!top) return 1;
  auto number = [&](size_t i) { return static_cast<UINT_PTR>(wcstoul(arg(i).c_str(), nullptr, 0)); };
  if (cmd == L"send") {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(top, static_cast<UINT>(number(2)), number(3), static_cast<LPARAM>(number(4)),
                             SMTO_NORMAL, 60000, &result))
      return 1;
    Write(std::to_wstring(static_cast<unsigned long>(result)));
    return 0;
  }
  if (cmd == L"tray-forget") {
    NOTIFYICONDATAW nid{};
    nid.cbSize = NOTIFYICONDATAW_V1_SIZE;
    nid.hWnd = top;
    nid.uID = 0;
    return Shell_NotifyIconW(NIM_DELETE, &nid) ? 0 : 1;
  }
  if (cmd == L"find") {
    Write(Hex(top));
    return 0;
  }
  if (cmd == L"children") {
    EnumChildWindows(top, EachChild, 0);
    return 0;
  }
  if (cmd == L"close") {
    PostMessageW(top, WM_CLOSE, 0, 0);
    return 0;
  }
  if (cmd == L"focus") {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info)) return 1;
    wchar_t id[16];
    swprintf(id, 16, L"%d", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
    Write(id);
    return 0;
  }
  if (cmd == L"iconic") {
    Write(IsIconic(top) ? L"1" : L"0");
    return 0;
  }
  if (cmd == L"show") {
    ShowWindow(top, static_cast<int>(number(2)));
    return 0;
  }
  if (cmd == L"post") {
    PostMessageW(top, static_cast<UINT>(number(2)), static_cast<WPARAM>(number(3)), static_cast<LPARAM>(number(4)));
    return 0;
  }
  HWND target = Control(top, arg(2));
  if (!target) return 1;
  if (cmd == L"text") {
    Write(TextOf(target));
  } else if (cmd == L"rect") {
    Write(RectOf(target));
  } else if (cmd == L"state") {
    Write(Flags(target));
  } else if (cmd == L"checked") {
    DWORD_PTR state = 0;
    SendMessageTimeoutW(target, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &state);
    Write(state == BST_CHECKED ? L"1" : L"0");
  } else if (cmd == L"items") {
    DWORD_PTR count = 0;
    SendMessageTimeoutW(target, CB_GETCOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
    for (DWORD_PTR i = 0; i < count && count != static_cast<DWORD_PTR>(CB_ERR); ++i) {
      wchar_t item[1024] = {};
      DWORD_PTR length = 0;
      SendMessageTimeoutW(target, CB_GETLBTEXTLEN, i, 0, SMTO_ABORTIFHUNG, 2000, &length);
      if (length >= 1024) return 2;
      SendMessageTimeoutW(target, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item), SMTO_ABORTIFHUNG, 2000, nullptr);
      Write(item);
    }
  } else if (cmd == L"click") {
    PostMessageW(target, BM_CLICK, 0, 0);
  } else if (cmd == L"post-to") {
    // A message posted to the control itself (a press and release of the mouse posted this way
    // come before any timer of the window's thread, whatever the mouse does meanwhile).
    PostMessageW(target, static_cast<UINT>(number(3)), static_cast<WPARAM>(number(4)), static_cast<LPARAM>(number(5)));
  } else {
    return 2;
  }
  return 0;
}
