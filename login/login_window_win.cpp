#include "login/login_window_win.h"

#include <windowsx.h>

#include "resources/resource_ids.h"
#include "controls/xpcombo_definitions.h"
#include "login/login_artwork.h"
#include "login/login_ids.h"
#include "login/login_input.h"
#include "connection/session_context.h"
#include "login/login_layout.h"
#include "login/login_rules.h"
#include "login/login_texts.h"
#include "resources/artwork.h"
#include "resources/artwork_win.h"
#include "resources/palette.h"
#include "system/config.h"

namespace corvane {
namespace {

namespace ids = ui::ids;
using ui::ToPixels;

constexpr COLORREF kLinkHover = RGB(0, 51, 255);  // &HFF3300
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kLabelWhite = RGB(255, 255, 255);

COLORREF FromRgb(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// A place of the table relative to its frame, in pixels relative to the frame.
ui::PixelRect InFrame(const ui::TwipsRect& option) { return ToPixels(option); }

void HoldButton(ui::Picture& holder, ui::Window& form, int id, const ui::PixelRect& place, const char* caption,
                art::ButtonState state) {
  (void)holder.Create(form, id, place, false);
  holder.Hold(art::RenderArtwork(art::ButtonPicture(caption, state)));
}

}  // namespace

LoginWindow& LoginWindow::Instance() {
  static LoginWindow window;
  return window;
}

void ShowLoginWindow() { LoginWindow::Instance().Load(); }

void LoginWindow::Load() {
  if (IsOpen()) {
    ShowModeless();
    return;
  }
  ui::WindowSpec spec;
  spec.caption = form1::kCaption;
  spec.width = ui::TwipsToPixels(form1::kWidth);
  spec.height = ui::TwipsToPixels(form1::kDetailedHeight);
  spec.in_taskbar = true;
  spec.icon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_CORVANE));
  spec.back_colour = art::ToColorRef(art::kPaper);
  spec.dialog_keys = true;  // Tab, the arrows within the options, Enter as 连接
  on_load = [this] { OnLoad(); };
  on_unload = [this] { OnUnload(); };
  on_mouse_move = [this](POINT) { OnBackgroundMouseMove(); };
  pendingRedial_ = false;
  redialWaiting_ = false;
  if (!Create(spec)) return;  // the load ended the window
  ShowModeless();
  if (pendingRedial_) {
    pendingRedial_ = false;
    ::PostMessageW(hwnd(), form1::kMsgRedialNow, 0, 0);
  }
}

void LoginWindow::CreateControls() {
  original_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LoginWindow::Hook)));
  checkBrush_.reset(::CreateSolidBrush(FromRgb(form1::kCheckColour)));
  MakePictures();
  MakeLabels();
  MakeInputs();
  MakeLists();
  SetHandlers();
}

void LoginWindow::MakePictures() {
  const std::string& site = Config().WEB_SITE;
  (void)Image10.Create(*this, ids::kForm1Image10,
                       {0, 0, form1::kPictureWidth, form1::kDetailedPictureHeight}, false);
  Image10.Hold(art::RenderArtwork(form1::DetailedBackground(site)));
  // The compact view's background is drawn when the view first switches to it (OnViewToggle).
  (void)Image9.Create(*this, ids::kForm1Image9, {0, 0, form1::kPictureWidth, form1::kCompactPictureHeight},
                      false);
  SetBackground(Image10.picture());

  using art::ButtonState;
  const ui::PixelRect b1 = ToPixels(form1::kImage1);
  HoldButton(Image3, *this, ids::kForm1Image3, b1, form1::kConnectCaption, ButtonState::kNormal);
  HoldButton(Image2, *this, ids::kForm1Image2, b1, form1::kConnectCaption, ButtonState::kHover);
  HoldButton(Image4, *this, ids::kForm1Image4, b1, form1::kCancelCaption, ButtonState::kNormal);
  HoldButton(Image5, *this, ids::kForm1Image5, b1, form1::kCancelCaption, ButtonState::kHover);
  const ui::PixelRect b6 = ToPixels(form1::kImage6);
  HoldButton(Image7, *this, ids::kForm1Image7, b6, form1::kExitCaption, ButtonState::kNormal);
  HoldButton(Image8, *this, ids::kForm1Image8, b6, form1::kExitCaption, ButtonState::kHover);
  const ui::PixelRect b14 = ToPixels(form1::kImage14);
  HoldButton(Image15, *this, ids::kForm1Image15, b14, form1::kHelpCaption, ButtonState::kNormal);
  HoldButton(Image16, *this, ids::kForm1Image16, b14, form1::kHelpCaption, ButtonState::kHover);
  const ui::PixelRect b11 = ToPixels(form1::kImage11);
  HoldButton(Image13, *this, ids::kForm1Image13, b11, form1::kProbeCaption, ButtonState::kNormal);
  HoldButton(Image12, *this, ids::kForm1Image12, b11, form1::kProbeCaption, ButtonState::kHover);

  (void)Image17.Create(*this, ids::kForm1Image17, ToPixels(form1::kImage17), true);
}

ui::LabelStyle form1::StateLabelStyle() {
  ui::LabelStyle state;
  state.align = ui::TextAlign::kCentre;
  state.wrap = true;
  state.colour = art::ToColorRef(art::kInkSoft);
  state.line_step = 14;
  // The longest state texts need a pixel less than the window's font to fit the two lines.
  state.min_size_px = 11;
  return state;
}

void LoginWindow::MakeLabels() {
  ui::LabelStyle white;
  white.colour = kLabelWhite;
  (void)Label6.Create(*this, ids::kForm1Label6, ToPixels(form1::kLabel6), form1::kToCompact, white);
  ui::LabelStyle plain;
  plain.colour = art::ToColorRef(art::kInk);
  (void)Label2.Create(*this, ids::kForm1Label2, ToPixels(form1::kLabel2), form1::kUserLabel, plain);
  (void)Label9.Create(*this, ids::kForm1Label9, ToPixels(form1::kLabel9), form1::kRedialLabel, plain);
  (void)Label3.Create(*this, ids::kForm1Label3, ToPixels(form1::kLabel3), form1::kPasswordLabel, plain);
  (void)Label5.Create(*this, ids::kForm1Label5, ToPixels(form1::kLabel5), form1::kRememberLabel, plain);
  (void)lblState.Create(*this, ids::kForm1LblState, ToPixels(form1::kLblState), form1::kWaitingState,
                        form1::StateLabelStyle());
  ui::LabelStyle link;
  link.colour = kBlack;
  (void)Label1.Create(*this, ids::kForm1Label1, ToPixels(form1::kLabel1), form1::kRegisterLink, link);
  (void)Label7.Create(*this, ids::kForm1Label7, ToPixels(form1::kLabel7), form1::kAccountLink, link);
  (void)Label8.Create(*this, ids::kForm1Label8, ToPixels(form1::kLabel8), form1::kServiceLink, link);
  (void)Label4.Create(*this, ids::kForm1Label4, ToPixels(form1::kLabel4), form1::kProbeLink, link);
}

void LoginWindow::MakeInputs() {
  (void)txtUname.Create(hwnd(), ids::kForm1TxtUname, ToPixels(form1::kTxtUname), false, 11);
  (void)Check2.Create(hwnd(), ids::kForm1Check2, ToPixels(form1::kCheck2));
  (void)txtUpwd.Create(hwnd(), ids::kForm1TxtUpwd, ToPixels(form1::kTxtUpwd), true, 11);
  (void)Check1.Create(hwnd(), ids::kForm1Check1, ToPixels(form1::kCheck1));

  (void)Frame2.Create(hwnd(), ids::kForm1Frame2, ToPixels(form1::kFrame2), FromRgb(form1::kFrame2Colour));
  (void)Option2.Create(Frame2.hwnd(), ids::kForm1Option2, InFrame(form1::kOption2), form1::kMode1Caption, true);
  (void)Option1.Create(Frame2.hwnd(), ids::kForm1Option1, InFrame(form1::kOption1), form1::kMode2Caption, false);
  Option1.Tick();  // ticked at design time

  (void)Frame1.Create(hwnd(), ids::kForm1Frame1, ToPixels(form1::kFrame1), ::GetSysColor(COLOR_WINDOW));
  (void)Option3.Create(Frame1.hwnd(), ids::kForm1Option3, InFrame(form1::kOption3), form1::kUnicomCaption, true);
  (void)Option4.Create(Frame1.hwnd(), ids::kForm1Option4, InFrame(form1::kOption4), form1::kTelecomCaption, false);
  (void)Option6.Create(Frame1.hwnd(), ids::kForm1Option6, InFrame(form1::kOption6), form1::kGameCaption, false);
  (void)Option5.Create(Frame1.hwnd(), ids::kForm1Option5, InFrame(form1::kOption5), form1::kAllCaption, false);
}

void LoginWindow::MakeLists() {
  static const PropertyBag definition = LoginListDefinition();
  const ui::TwipsRect places[4] = {form1::kXPCombo1, form1::kXPCombo2, form1::kXPCombo3, form1::kXPCombo4};
  const int list_ids[4] = {ids::kForm1XPCombo1, ids::kForm1XPCombo2, ids::kForm1XPCombo3, ids::kForm1XPCombo4};
  for (int i = 0; i < 4; ++i) {
    const ui::PixelRect p = ToPixels(places[i]);
    XPCombo[static_cast<size_t>(i)] = XPCombo::Create(hwnd(), list_ids[i], p.left, p.top, p.width, p.height, &definition);
  }
  // The buttons last, above everything else.
  (void)Image1.Create(*this, ids::kForm1Image1, ToPixels(form1::kImage1), true);
  (void)Image6.Create(*this, ids::kForm1Image6, ToPixels(form1::kImage6), true);
  (void)Image14.Create(*this, ids::kForm1Image14, ToPixels(form1::kImage14), true);
  (void)Image11.Create(*this, ids::kForm1Image11, ToPixels(form1::kImage11), false);
  Image1.CopyPictureFrom(Image3);
  Image6.CopyPictureFrom(Image7);
  Image14.CopyPictureFrom(Image15);
  Image11.CopyPictureFrom(Image13);
}

void LoginWindow::SetHandlers() {
  Image1.on_click = [this] { OnConnectClick(); };
  Image6.on_click = [this] { OnExitClick(); };
  Label6.on_click = [this] { OnViewToggle(); };
  Label1.on_click = [] { OpenWebPage(Instance().hwnd(), form1::WebAddress(Config().ACCOUNT_SERVER, form1::kRegisterPath)); };
  Label7.on_click = [] { OpenWebPage(Instance().hwnd(), form1::WebAddress(Config().ACCOUNT_SERVER, form1::kAccountPath)); };
  Label8.on_click = [] { OpenWebPage(Instance().hwnd(), form1::BackupHomePage(Config().BACKUP_SERVER)); };
  Image14.on_click = [] { StartExplorer(form1::WebAddress(Config().WEB_SITE, form1::kHelpPath)); };
  Image17.on_click = [] { StartExplorer(form1::WebAddress(Config().WEB_SITE, "")); };
  Label4.on_click = [] { OpenProbeFromLogin(); };
  Image11.on_click = [] { OpenProbeFromLogin(); };

  // Hover effects.
  Image1.on_mouse_move = [this](POINT) {
    ShowConnectPicture(true);
    Image11.CopyPictureFrom(Image13);
    Image6.CopyPictureFrom(Image7);
  };
  Image6.on_mouse_move = [this](POINT) {
    Image6.CopyPictureFrom(Image8);
    Image11.CopyPictureFrom(Image13);
    ShowConnectPicture(false);
  };
  Image11.on_mouse_move = [this](POINT) {
    Image11.CopyPictureFrom(Image12);
    Image6.CopyPictureFrom(Image7);
    ShowConnectPicture(false);
  };
  Image14.on_mouse_move = [this](POINT) { Image14.CopyPictureFrom(Image16); };
  auto highlight = [](ui::Label& label) {
    label.SetColour(kLinkHover);
    label.SetUnderline(true);
  };
  auto plain = [](ui::Label& label) {
    label.SetColour(kBlack);
    label.SetUnderline(false);
  };
  Label1.on_mouse_move = [this, highlight, plain](POINT) {
    highlight(Label1);
    SetPointer(ui::Pointer::kCustom);
    plain(Label7);
  };
  Label7.on_mouse_move = [this, highlight, plain](POINT) {
    highlight(Label7);
    SetPointer(ui::Pointer::kCustom);
    plain(Label1);
  };
  Label8.on_mouse_move = [this, highlight, plain](POINT) {
    highlight(Label8);
    SetPointer(ui::Pointer::kCustom);
    plain(Label1);
  };
  Label4.on_mouse_move = [this, highlight](POINT) { highlight(Label4); };
  Label6.on_mouse_move = [this](POINT) { Label6.SetUnderline(true); };
}

void LoginWindow::ShowConnectPicture(bool hover) {
  const bool dialing = Session().bDialing.load() != 0;
  if (dialing) {
    Image1.CopyPictureFrom(hover ? Image5 : Image4);
  } else {
    Image1.CopyPictureFrom(hover ? Image2 : Image3);
  }
}

void LoginWindow::OnBackgroundMouseMove() {
  ShowConnectPicture(false);
  Image11.CopyPictureFrom(Image13);
  Image6.CopyPictureFrom(Image7);
  Image14.CopyPictureFrom(Image15);
  for (ui::Label* link : {&Label1, &Label4, &Label7, &Label8}) {
    link->SetColour(kBlack);
    link->SetUnderline(false);
  }
  Label6.SetUnderline(false);
  SetPointer(ui::Pointer::kDefault);
}

form1::LineOption LoginWindow::TickedLine() const {
  if (Option3.Checked()) return form1::LineOption::kUnicom;
  if (Option4.Checked()) return form1::LineOption::kTelecom;
  if (Option6.Checked()) return form1::LineOption::kGame;
  if (Option5.Checked()) return form1::LineOption::kAll;
  return form1::LineOption::kNone;
}

void LoginWindow::TickLine(form1::LineOption option) const {
  switch (option) {
    case form1::LineOption::kUnicom: Option3.Tick(); break;
    case form1::LineOption::kTelecom: Option4.Tick(); break;
    case form1::LineOption::kGame: Option6.Tick(); break;
    case form1::LineOption::kAll: Option5.Tick(); break;
    case form1::LineOption::kNone: break;
  }
}

bool LoginWindow::CompactShown() const { return background() != nullptr && background() == Image9.picture(); }

LRESULT CALLBACK LoginWindow::Hook(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept {
  LoginWindow& self = Instance();
  LRESULT result = 0;
  if (self.hwnd() == hwnd && self.HandleHooked(msg, wp, lp, result)) return result;
  return ::CallWindowProcW(self.original_, hwnd, msg, wp, lp);
}

bool LoginWindow::HandleHooked(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wp);
      const int code = HIWORD(wp);
      // Enter, as the dialog keyboard gives it from every control of the window.
      if (id == IDOK && lp == 0) OnConnectClick();
      if (id == ids::kForm1TxtUname && (code == EN_CHANGE || code == EN_KILLFOCUS)) CheckRedialAllowed();
      if ((id == ids::kForm1TxtUname || id == ids::kForm1TxtUpwd) && code == EN_SETFOCUS) {
        // After the click that gave the focus has placed the caret.
        ::PostMessageW(reinterpret_cast<HWND>(lp), EM_SETSEL, 0, -1);
      }
      if (id == ids::kForm1Check2 && code == BN_CLICKED) CheckRedialAllowed();
      result = 0;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const HWND child = reinterpret_cast<HWND>(lp);
      if (child == Check1.hwnd() || child == Check2.hwnd()) {
        ::SetBkColor(reinterpret_cast<HDC>(wp), FromRgb(form1::kCheckColour));
        result = reinterpret_cast<LRESULT>(checkBrush_.get());
        return true;
      }
      return false;
    }
    case WM_KEYDOWN:
      if (wp != VK_RETURN) return false;
      OnConnectClick();
      result = 0;
      return true;
    case WM_ENABLE:
      // A redial that came while a modal window had the window disabled runs now.
      if (wp != FALSE && redialWaiting_) {
        redialWaiting_ = false;
        ::PostMessageW(hwnd(), form1::kMsgRedialNow, 0, 0);
      }
      return false;
    case WM_ENDSESSION:
      // The end of the Windows session unloads the window like every other unload, so that a
      // dial under way is hung up (OnUnload) before the system ends the process.
      if (wp != FALSE) Close();
      result = 0;
      return true;
    case form1::kMsgEnterKey:
      if (OnPostedInput(form1::PostedInput::kEnter)) OnConnectClick();
      result = 0;
      return true;
    case form1::kMsgRedialNow:
      if (OnPostedInput(form1::PostedInput::kRedial)) OnConnectClick();
      result = 0;
      return true;
    case form1::kMsgOptionMouseUp:
      if (OnPostedInput(form1::PostedInput::kOptionMouseUp)) OnOptionMouseUp(static_cast<int>(wp));
      result = 0;
      return true;
    default:
      return false;
  }
}

bool LoginWindow::OnPostedInput(form1::PostedInput input) {
  if (!IsOpen()) return false;
  switch (form1::OnPosted(input, ::IsWindowEnabled(hwnd()) != FALSE)) {
    case form1::PostedAction::kRun:
      return true;
    case form1::PostedAction::kDefer:
      redialWaiting_ = true;
      return false;
    case form1::PostedAction::kIgnore:
      return false;
  }
  return false;
}

}  // namespace corvane
