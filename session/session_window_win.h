// The session window Form2 on Windows: the window, its controls and handlers. The rules live in
// session_loop.h, session_texts.h, session_layout.h and notify_icon.h; this is what applies them.
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>

#include "base/unique_handle.h"
#include "session/bar_tips_win.h"
#include "session/message_filter.h"
#include "session/notify_icon.h"
#include "session/session_layout.h"
#include "session/session_loop.h"
#include "session/session_texts.h"
#include "system/service_manager.h"
#include "ui/gdi_win.h"
#include "ui/label_win.h"
#include "ui/picture_win.h"
#include "ui/window_win.h"

namespace corvane {

inline void DestroyIconHandle(HICON h) noexcept { ::DestroyIcon(h); }
using UniqueIcon = UniqueHandle<HICON, nullptr, DestroyIconHandle>;

// What the window calls outside itself; the program's own unless a test host puts others.
struct SessionWindowHooks {
  UINT tick_ms = 1000;  // Timer1
  std::function<void(const std::string& address)> open_page;  // WebPages::Open
  ServiceControlApi* services = nullptr;                       // the web/FTP service check
};
void SetSessionWindowHooks(SessionWindowHooks hooks);
[[nodiscard]] const SessionWindowHooks& SessionHooks();

namespace session {
// The looks of the window's labels: the captions (and the byte and rate captions), the values
// beside them, the view toggle and the links.
[[nodiscard]] ui::LabelStyle CaptionLabelStyle();
[[nodiscard]] ui::LabelStyle ValueLabelStyle();
[[nodiscard]] ui::LabelStyle ToggleLabelStyle();
[[nodiscard]] ui::LabelStyle LinkLabelStyle();
}  // namespace session

class SessionWindow : public ui::Window {
 public:
  static SessionWindow& Instance();
  // Creates the window, runs its load and shows it.
  void Open();

  // Form2's own variables: the rules' state, the state to restore from the tray, the icon record.
  session::SessionWindowState state;
  int16_t intWindowState = SW_SHOWNORMAL;
  session::NotifyIconRecord nid{};

  ui::Label Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10,
      Label11, Label16, Label17, Label18, Label19, Label20, Label21, Label22;
  ui::Picture Image2, Image3, Image4, Image5, Image6, Image7, Image16, Image17, Image27, Image28,
      Image29;

  // The commands the tray menu and the buttons share.
  void Disconnect();
  void CloseRequest();
  void ShowNormal();
  void OpenPage(session::Page page);
  // The view toggle (Label19).
  void ToggleView();
  [[nodiscard]] bool IsDetailed() const;
  // The level of the picture the icon shows (-1 before the load).
  [[nodiscard]] int TrayLevelShown() const;
  // Which message filter the window asked to let the shell's start message through.
  [[nodiscard]] session::MessageFilterCall MessageFilterAsked() const { return message_filter_; }

 protected:
  void CreateControls() override;

 private:
  SessionWindow() = default;
  void CreateHolders();
  void CreateLabels();
  void CreateButtons();
  void SetHandlers();
  void OnLoad();
  void ShowAccountInfo();
  void SetBorderlessSize(int width, int height);
  void OnTimer2();
  void OnTimer1();
  void ApplyConnectedTick(const session::ConnectedTick& tick);
  void OnDropTick();
  void CheckServices();
  void OnMouseMove(POINT at);
  void HoverReset();
  void ShowTrayMenu();
  void RestoreFromTray();
  void SetTrayLevel(int level);
  void AddIcon();
  // The close request of the window; `windows_ending` when Windows ends the user's session.
  void OnCloseRequest(bool windows_ending);
  void EndSession();
  void InstallCloseHook();
  static LRESULT CALLBACK CloseHook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;

  ui::UniqueBitmap image14_;  // detailed background
  ui::UniqueBitmap image15_;  // compact background
  std::array<UniqueIcon, session::kTrayLevels> tray_icons_;  // Image8 .. Image24 by level
  std::string tip_;
  session::BarTips bar_tips_;
  WNDPROC previous_procedure_ = nullptr;
  UINT taskbar_created_ = 0;
  session::MessageFilterCall message_filter_ = session::MessageFilterCall::kNone;
  bool ended_ = false;  // the session's end ran (reports, icon, entry)
};

}  // namespace corvane
