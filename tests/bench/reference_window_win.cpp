// The start-up reference of the benchmark: the least a login window does before it shows. One
// WinINet POST to the service (host and port from the command line, the version page), then a
// plain window that shows and waits to be closed. With a third argument N the window holds N
// plain static child windows, made before it shows: what so many windows cost by themselves.
#include <windows.h>
#include <wininet.h>

#include <cstdlib>
#include <string>

namespace {

void PostOnce(const char* host, INTERNET_PORT port) {
  HINTERNET session = ::InternetOpenA("Mozilla/4.0", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (session == nullptr) return;
  if (HINTERNET connection = ::InternetConnectA(session, host, port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)) {
    if (HINTERNET request = ::HttpOpenRequestA(connection, "POST", "/clientversion.asp", "HTTP/1.1", nullptr,
                                               nullptr, INTERNET_FLAG_RELOAD, 0)) {
      static const char kHeader[] = "Content-Type: application/x-www-form-urlencoded";
      ::HttpAddRequestHeadersA(request, kHeader, sizeof kHeader - 1, HTTP_ADDREQ_FLAG_REPLACE | HTTP_ADDREQ_FLAG_ADD);
      if (::HttpSendRequestA(request, nullptr, 0, nullptr, 0)) {
        char buffer[1024];
        DWORD got = 0;
        while (::InternetReadFile(request, buffer, sizeof buffer, &got) && got != 0) {
        }
      }
      ::InternetCloseHandle(request);
    }
    ::InternetCloseHandle(connection);
  }
  ::InternetCloseHandle(session);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(hwnd, message, w, l);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // reference_window.exe HOST PORT [CHILDREN]
  if (__argc >= 3) PostOnce(__argv[1], static_cast<INTERNET_PORT>(std::atoi(__argv[2])));
  WNDCLASSW wc{};
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"CorvaneReferenceWindow";
  ::RegisterClassW(&wc);
  HWND hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"Reference", WS_POPUP | WS_SYSMENU | WS_CAPTION, 100, 100, 390,
                                340, nullptr, nullptr, instance, nullptr);
  const int children = __argc >= 4 ? std::atoi(__argv[3]) : 0;
  for (int i = 0; i < children; ++i) {
    ::CreateWindowExW(0, L"STATIC", L"0", WS_CHILD | WS_VISIBLE, 4 * (i % 80), 12 * (i / 80), 40, 12, hwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
  }
  ::ShowWindow(hwnd, SW_SHOW);
  ::UpdateWindow(hwnd);
  MSG m{};
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  return 0;
}
