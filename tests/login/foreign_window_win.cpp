// A window of another program that happens to bear the client's title: "foreign_window CLASS
// CAPTION" shows a window of that class and caption, minimized and without taking the activation,
// and runs until it is killed (as an Explorer window of a folder named like the client would).
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) return 2;
  const std::wstring cls = argv[1];
  const std::wstring caption = argv[2];
  ::LocalFree(argv);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = instance;
  wc.lpszClassName = cls.c_str();
  if (::RegisterClassW(&wc) == 0) return 1;
  HWND hwnd = ::CreateWindowExW(0, cls.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                nullptr, instance, nullptr);
  if (hwnd == nullptr) return 1;
  ::ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) ::DispatchMessageW(&msg);
  return 0;
}
