// Form2's load, look and handlers: the controls, the view toggle, hover effects, links, the tray
// icon's messages and menu.
#include "session/session_window_win.h"

#include <shellapi.h>

#include "resources/resource_ids.h"
#include "base/ansi.h"
#include "connection/ras_api.h"
#include "connection/dial_function.h"
#include "probes/probe_window_win.h"
#include "resources/artwork_win.h"
#include "resources/palette.h"
#include "resources/session_artwork.h"
#include "service/post_messege.h"
#include "service/session_exchanges.h"
#include "session/session_ids.h"
#include "session/session_texts.h"
#include "session/session_window.h"
#include "session/tray_icon_win.h"
#include "system/config.h"
#include "system/web_pages_win.h"

namespace corvane {
namespace {

using namespace session;
namespace ids = ui::ids;

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT_PTR kTimer2 = 2;
constexpr UINT kTimer2Ms = 100;
// The window's mouse pointer over the links and the toggle stays the arrow; only colours change.
constexpr COLORREF kToggleColour = RGB(255, 255, 255);
constexpr COLORREF kToggleHoverColour = RGB(255, 255, 128);
constexpr COLORREF kLinkColour = RGB(0, 0, 0);

// The caption labels and links are narrow ("Corvo状态:" in 57 pixels): a size smaller than the
// values' so that every caption fits its box whole.
constexpr int kCaptionFontSize = 11;

ui::PixelRect Holder() { return ui::PixelRect{0, 0, art::kButtonWidth, art::kButtonHeight}; }

}  // namespace

ui::LabelStyle session::CaptionLabelStyle() {
  ui::LabelStyle s;
  s.colour = art::ToColorRef(art::kInkSoft);
  s.size_px = kCaptionFontSize;
  return s;
}

ui::LabelStyle session::ValueLabelStyle() {
  ui::LabelStyle s;
  s.align = ui::TextAlign::kRight;
  s.colour = art::ToColorRef(art::kInk);
  return s;
}

ui::LabelStyle session::ToggleLabelStyle() {
  ui::LabelStyle s;
  s.colour = kToggleColour;
  return s;
}

ui::LabelStyle session::LinkLabelStyle() {
  ui::LabelStyle s;
  s.colour = kLinkColour;
  s.size_px = kCaptionFontSize;
  return s;
}

namespace {
SessionWindowHooks& HookStore() {
  static SessionWindowHooks hooks;
  return hooks;
}
}  // namespace

void SetSessionWindowHooks(SessionWindowHooks hooks) { HookStore() = std::move(hooks); }
const SessionWindowHooks& SessionHooks() { return HookStore(); }

void ShowSessionWindow() { SessionWindow::Instance().Open(); }

SessionWindow& SessionWindow::Instance() {
  static SessionWindow window;
  return window;
}

void SessionWindow::Open() {
  if (IsOpen()) return;
  ui::WindowSpec spec;
  spec.caption = kCaption;
  spec.width = kWidth;
  spec.height = kCompactHeight;
  spec.in_taskbar = true;
  spec.icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CORVANE));
  spec.back_colour = art::ToColorRef(art::kPaper);
  on_load = [this] { OnLoad(); };
  if (!Create(spec)) return;
  ShowModeless();
}

// --- controls ---

void SessionWindow::CreateControls() {
  CreateHolders();
  CreateLabels();
  CreateButtons();
  SetHandlers();
  InstallCloseHook();
}

void SessionWindow::CreateHolders() {
  image14_ = art::RenderArtwork(art::SessionBackground(true));
  image15_ = art::RenderArtwork(art::SessionBackground(false));
  for (int level = 0; level < kTrayLevels; ++level) {
    tray_icons_[static_cast<size_t>(level)] = MakeTrayIcon(level);
  }
  const auto hold = [this](ui::Picture& p, int id, const char* caption, art::ButtonState s) {
    (void)p.Create(*this, id, Holder(), false);
    p.Hold(art::RenderArtwork(art::ButtonPicture(caption, s)));
  };
  hold(Image4, ids::kForm2Image4, art::kCaptionDisconnect, art::ButtonState::kNormal);
  hold(Image3, ids::kForm2Image3, art::kCaptionDisconnect, art::ButtonState::kHover);
  hold(Image6, ids::kForm2Image6, art::kCaptionHide, art::ButtonState::kNormal);
  hold(Image7, ids::kForm2Image7, art::kCaptionHide, art::ButtonState::kHover);
  hold(Image29, ids::kForm2Image29, art::kCaptionSpeedTest, art::ButtonState::kNormal);
  hold(Image28, ids::kForm2Image28, art::kCaptionSpeedTest, art::ButtonState::kHover);
}

void SessionWindow::CreateLabels() {
  (void)Label19.Create(*this, ids::kForm2Label19, kLabel19, kToggleToDetailed,
                       ToggleLabelStyle());
  (void)Label9.Create(*this, ids::kForm2Label9, kLabel9, kTextAccount, CaptionLabelStyle());
  (void)Label10.Create(*this, ids::kForm2Label10, BesideCaption(kLabel9, kLabel10), "", ValueLabelStyle());
  (void)Label11.Create(*this, ids::kForm2Label11, kLabel11, kTextAccountKind, CaptionLabelStyle());
  (void)Label16.Create(*this, ids::kForm2Label16, BesideCaption(kLabel11, kLabel16), "", ValueLabelStyle());
  (void)Label4.Create(*this, ids::kForm2Label4, kLabel4, kTextState, CaptionLabelStyle());
  (void)Label6.Create(*this, ids::kForm2Label6, BesideCaption(kLabel4, kLabel6), "", ValueLabelStyle());
  (void)Label7.Create(*this, ids::kForm2Label7, kLabel7, kTextOnline, CaptionLabelStyle());
  (void)Label5.Create(*this, ids::kForm2Label5, BesideCaption(kLabel7, kLabel5), "", ValueLabelStyle());
  (void)Label1.Create(*this, ids::kForm2Label1, kLabel1, kTextSent, CaptionLabelStyle());
  (void)Label2.Create(*this, ids::kForm2Label2, BesideCaption(kLabel1, kLabel2), "", ValueLabelStyle());
  Label1.SetVisible(false);
  Label2.SetVisible(false);
  (void)Label3.Create(*this, ids::kForm2Label3, kLabel3, kTextReceived, CaptionLabelStyle());
  (void)Label8.Create(*this, ids::kForm2Label8, BesideCaption(kLabel3, kLabel8), "", ValueLabelStyle());
  (void)Label17.Create(*this, ids::kForm2Label17, kLabel17, kTextSendRate, CaptionLabelStyle());
  (void)Label18.Create(*this, ids::kForm2Label18, kLabel18, kTextRecvRate, CaptionLabelStyle());
  (void)Label20.Create(*this, ids::kForm2Label20, kLabel20, kTextHomepage, LinkLabelStyle());
  (void)Label21.Create(*this, ids::kForm2Label21, kLabel21, kTextRegister, LinkLabelStyle());
  (void)Label22.Create(*this, ids::kForm2Label22, kLabel22, kTextManage, LinkLabelStyle());
}

void SessionWindow::CreateButtons() {
  (void)Image2.Create(*this, ids::kForm2Image2, kImage2, true);
  Image2.CopyPictureFrom(Image4);
  (void)Image5.Create(*this, ids::kForm2Image5, kImage5, true);
  Image5.CopyPictureFrom(Image6);
  (void)Image27.Create(*this, ids::kForm2Image27, kImage27, false);
  Image27.CopyPictureFrom(Image29);
  // The bars start empty; the first connected tick gives them their width.
  (void)Image16.Create(*this, ids::kForm2Image16, ui::PixelRect{kImage16.left, kImage16.top, 0,
                                                                kImage16.height}, true);
  Image16.Hold(art::RenderArtwork(art::RateBar(false)));
  (void)Image17.Create(*this, ids::kForm2Image17, ui::PixelRect{kImage17.left, kImage17.top, 0,
                                                                kImage17.height}, true);
  Image17.Hold(art::RenderArtwork(art::RateBar(true)));
  bar_tips_.Create(hwnd());
  bar_tips_.Add(Image16.hwnd());
  bar_tips_.Add(Image17.hwnd());
}

void SessionWindow::SetHandlers() {
  on_mouse_move = [this](POINT at) { OnMouseMove(at); };
  Image2.on_mouse_move = [this](POINT) {
    Image2.CopyPictureFrom(Image3);
    Image27.CopyPictureFrom(Image29);
    Image5.CopyPictureFrom(Image6);
  };
  Image5.on_mouse_move = [this](POINT) {
    Image5.CopyPictureFrom(Image7);
    Image27.CopyPictureFrom(Image29);
    Image2.CopyPictureFrom(Image4);
  };
  Image27.on_mouse_move = [this](POINT) {
    Image27.CopyPictureFrom(Image28);
    Image2.CopyPictureFrom(Image4);
    Image5.CopyPictureFrom(Image6);
  };
  Label19.on_mouse_move = [this](POINT) {
    Label19.SetColour(kToggleHoverColour);
    Label19.SetUnderline(true);
  };
  Label20.on_mouse_move = [this](POINT) { Label20.SetUnderline(true); };
  Label21.on_mouse_move = [this](POINT) {
    Label21.SetUnderline(true);
    Label22.SetUnderline(false);
  };
  Label22.on_mouse_move = [this](POINT) {
    Label22.SetUnderline(true);
    Label21.SetUnderline(false);
  };
  Label19.on_click = [this] { ToggleView(); };
  Label20.on_click = [this] { OpenPage(Page::kHomepage); };
  Label21.on_click = [this] { OpenPage(Page::kRegister); };
  Label22.on_click = [this] { OpenPage(Page::kManage); };
  Image2.on_click = [this] { Disconnect(); };
  Image5.on_click = [this] { CloseRequest(); };
  Image27.on_click = [] {
    Session().bProbeOpen = 1;
    OpenProbeWindow();
  };
}

// --- load ---

void SessionWindow::OnLoad() {
  ended_ = false;
  SessionContext& s = Session();
  BeginSession(state, s, CurrentLocalTime());  // steps 1, 4 to 7 and 9
  SetBorderlessSize(kWidth, kCompactHeight);
  SetBackground(image15_.get());
  // The state to come back to from the tray: the window is never maximized, and a minimized
  // or unreadable state means normal.
  intWindowState = ::IsZoomed(hwnd()) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  const bool free = !SessionIsPaying();
  tip_ = TipText(s.strUserName, free);
  Label16.SetText(AccountKindText(free));
  AddIcon();
  ShowAccountInfo();
  (void)DeleteDialEntry(DialFunction::kEntryName);
  StartTimer(kTimer1, SessionHooks().tick_ms, [this] { OnTimer1(); });
  StartTimer(kTimer2, kTimer2Ms, [this] { OnTimer2(); });
}

void SessionWindow::ShowAccountInfo() {
  const SessionContext& s = Session();
  const bool free = !SessionIsPaying();
  std::string reply;
  if (!free) {
    reply = AskSessionRemainingHours(PostForm);
    state.strReply = reply;
  }
  Label10.SetText(AccountText(s.strUserName, free, reply));
  Label6.SetText(ConnectedStateText(state.strModeText));
  state.lngKeepTime = static_cast<int32_t>(s.RasStats.dwConnectDuration / 1000);
  Label5.SetText(OnlineTimeText(state.lngKeepTime));
}

void SessionWindow::SetBorderlessSize(int width, int height) {
  RECT r{};
  ::GetWindowRect(hwnd(), &r);
  LONG style = ::GetWindowLongA(hwnd(), GWL_STYLE);
  style &= ~static_cast<LONG>(WS_SYSMENU | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX |
                              WS_MINIMIZEBOX);
  ::SetWindowLongA(hwnd(), GWL_STYLE, style);
  ::SetWindowPos(hwnd(), nullptr, r.left, r.top, width, height,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
}

void SessionWindow::OnTimer2() {
  StopTimer(kTimer2);
  ::ShowWindow(hwnd(), SW_MINIMIZE);
  ::ShowWindow(hwnd(), SW_HIDE);
}

// --- the tray icon ---

void SessionWindow::AddIcon() {
  nid = MakeNotifyIconRecord(HandleWord(hwnd()), HandleWord(tray_icons_[0].get()),
                             ToAnsi(tip_));
  (void)NotifyIcon(kNimAdd, nid);
}

void SessionWindow::SetTrayLevel(int level) {
  if (level < 0 || level >= kTrayLevels) return;
  const uint32_t icon = HandleWord(tray_icons_[static_cast<size_t>(level)].get());
  if (icon == nid.hIcon) return;  // the shell shows this level's icon already
  nid.hIcon = icon;
  (void)NotifyIcon(kNimModify, nid);
}

void SessionWindow::OnMouseMove(POINT at) {
  HoverReset();
  switch (IconCommandFor(at.x, Session().bProbeOpen)) {
    case IconCommand::kShowMenu:
      ShowTrayMenu();
      break;
    case IconCommand::kRestoreWindow:
      RestoreFromTray();
      break;
    case IconCommand::kNone:
      break;
  }
}

void SessionWindow::HoverReset() {
  Image2.CopyPictureFrom(Image4);
  Image5.CopyPictureFrom(Image6);
  Image27.CopyPictureFrom(Image29);
  Label19.SetColour(kToggleColour);
  Label19.SetUnderline(false);
  Label21.SetUnderline(false);
  Label20.SetUnderline(false);
  Label22.SetUnderline(false);
}

void SessionWindow::RestoreFromTray() {
  ::ShowWindow(hwnd(), SW_SHOW);
  if (::IsIconic(hwnd())) {
    ::ShowWindow(hwnd(), intWindowState);
    ::SetForegroundWindow(hwnd());
    ::SetFocus(hwnd());
  }
}

void SessionWindow::ShowTrayMenu() {
  HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return;
  for (const MenuItem& item : kTrayMenu) {
    if (item.caption == "-") {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id),
                    Widen(item.caption).c_str());
    }
  }
  POINT at{};
  ::GetCursorPos(&at);
  ::SetForegroundWindow(hwnd());
  const int chosen = static_cast<int>(::TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd(), nullptr));
  ::PostMessageW(hwnd(), WM_NULL, 0, 0);
  ::DestroyMenu(menu);
  const MenuItem* item = FindMenuItem(chosen);
  if (item == nullptr) return;
  switch (item->command) {
    case MenuCommand::kOpenPage:
      OpenPage(item->page);
      break;
    case MenuCommand::kDisconnect:
      Disconnect();
      break;
    case MenuCommand::kShowWindow:
      ShowNormal();
      break;
    case MenuCommand::kCloseRequest:
      CloseRequest();
      break;
    case MenuCommand::kNone:
      break;
  }
}

// --- commands ---

void SessionWindow::ShowNormal() {
  ::ShowWindow(hwnd(), SW_SHOW);
  ::ShowWindow(hwnd(), SW_SHOWNORMAL);
}

void SessionWindow::OpenPage(Page page) {
  const std::string address = PageAddress(page, Config().WEB_SITE, Config().ACCOUNT_SERVER);
  if (SessionHooks().open_page) {
    SessionHooks().open_page(address);
    return;
  }
  WebPages::Open(hwnd(), address);
}

int SessionWindow::TrayLevelShown() const {
  for (int level = 0; level < kTrayLevels; ++level) {
    if (nid.hIcon != 0 && nid.hIcon == HandleWord(tray_icons_[static_cast<size_t>(level)].get()))
      return level;
  }
  return -1;
}

bool SessionWindow::IsDetailed() const { return background() == image14_.get(); }

void SessionWindow::ToggleView() {
  const View& view = ToggledView(IsDetailed());
  const bool detailed = view.showSentRow;
  SetBackground(detailed ? image14_.get() : image15_.get());
  Label19.SetText(view.toggleText);
  SetBorderlessSize(kWidth, view.height);
  Label1.SetVisible(detailed);
  Label2.SetVisible(detailed);
  const int shift = detailed ? kButtonShift : -kButtonShift;
  for (ui::Picture* button : {&Image2, &Image5, &Image27}) {
    ui::PixelRect place = button->Place();
    place.top += shift;
    button->Move(place);
  }
}

}  // namespace corvane
