// Form2's geometry, captions, tray menu and web pages, apart from the window. Places are in
// pixels (left, top, width, height).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/geometry.h"

namespace corvane::session {

inline constexpr const char* kCaption = "Corvane";

inline constexpr int kWidth = 288;
inline constexpr int kCompactHeight = 225;
inline constexpr int kDetailedHeight = 383;
// The buttons move by this much between the views.
inline constexpr int kButtonShift = 158;

inline constexpr std::string_view kToggleToDetailed = "详细信息∨";  // shown in the compact view
inline constexpr std::string_view kToggleToCompact = "精简信息∧";   // shown in the detailed view

// Labels are 17 pixels high.
inline constexpr int kLabelHeight = 17;
inline constexpr ui::PixelRect kLabel19{208, 48, 73, kLabelHeight};
inline constexpr ui::PixelRect kLabel9{24, 80, 57, kLabelHeight};
inline constexpr ui::PixelRect kLabel10{80, 80, 185, kLabelHeight};
inline constexpr ui::PixelRect kLabel11{24, 104, 57, kLabelHeight};
inline constexpr ui::PixelRect kLabel16{80, 104, 185, kLabelHeight};
inline constexpr ui::PixelRect kLabel4{24, 128, 57, kLabelHeight};
inline constexpr ui::PixelRect kLabel6{72, 128, 193, kLabelHeight};
inline constexpr ui::PixelRect kLabel7{24, 152, 65, kLabelHeight};
inline constexpr ui::PixelRect kLabel5{96, 152, 169, kLabelHeight};
inline constexpr ui::PixelRect kImage2{52, 192, 73, 21};
inline constexpr ui::PixelRect kImage5{160, 192, 73, 21};
inline constexpr ui::PixelRect kLabel1{24, 205, 65, kLabelHeight};
inline constexpr ui::PixelRect kLabel2{88, 205, 177, kLabelHeight};
inline constexpr ui::PixelRect kLabel3{24, 230, 65, kLabelHeight};
inline constexpr ui::PixelRect kLabel8{80, 230, 185, kLabelHeight};
inline constexpr ui::PixelRect kLabel17{24, 257, 57, kLabelHeight};
inline constexpr ui::PixelRect kImage16{86, 259, 176, 7};
inline constexpr ui::PixelRect kLabel18{24, 283, 57, kLabelHeight};
inline constexpr ui::PixelRect kImage17{86, 285, 176, 7};
inline constexpr ui::PixelRect kLabel20{24, 312, 73, kLabelHeight};
inline constexpr ui::PixelRect kLabel21{113, 312, 63, kLabelHeight};
inline constexpr ui::PixelRect kLabel22{190, 312, 79, kLabelHeight};
inline constexpr ui::PixelRect kImage27{28, 11192, 73, 21};

// A value label whose box reaches under its caption's (Label6 starts at 72 under "Corvo状态:",
// which ends at 81) would paint its background over the caption's end. Its box starts where the
// caption's ends; it keeps its right edge, and its text, right-aligned, stands where it did.
[[nodiscard]] constexpr ui::PixelRect BesideCaption(const ui::PixelRect& caption,
                                                    const ui::PixelRect& value) {
  const int captionRight = caption.left + caption.width;
  if (value.left >= captionRight) return value;
  const int right = value.left + value.width;
  return ui::PixelRect{captionRight, value.top, right - captionRight, value.height};
}

inline constexpr std::string_view kTextAccount = "帐号:";
inline constexpr std::string_view kTextAccountKind = "帐号类型:";
inline constexpr std::string_view kTextState = "Corvo状态:";
inline constexpr std::string_view kTextOnline = "在线时间:";
inline constexpr std::string_view kTextSent = "发送字节:";
inline constexpr std::string_view kTextReceived = "接收字节:";
inline constexpr std::string_view kTextSendRate = "发送速率:";
inline constexpr std::string_view kTextRecvRate = "接收速率:";
inline constexpr std::string_view kTextHomepage = "Corvo官方网站";
inline constexpr std::string_view kTextRegister = "注册和续费";
inline constexpr std::string_view kTextManage = "个人帐号管理";

// The two views. `buttonTop` is where the disconnect and hide buttons stand.
struct View {
  int height;
  std::string_view toggleText;
  bool showSentRow;
  int buttonTop;
};
inline constexpr View kCompactView{kCompactHeight, kToggleToDetailed, false, kImage2.top};
inline constexpr View kDetailedView{kDetailedHeight, kToggleToCompact, true,
                                    kImage2.top + kButtonShift};
// The view a click on the toggle goes to.
[[nodiscard]] constexpr const View& ToggledView(bool detailedNow) {
  return detailedNow ? kCompactView : kDetailedView;
}

// --- web pages ---

enum class Page { kHomepage, kRegister, kManage };
// "http://" + WEB_SITE, + "/register.asp", or "http://" + ACCOUNT_SERVER + "/login.asp".
[[nodiscard]] std::string PageAddress(Page page, std::string_view webSite,
                                      std::string_view accountServer);

// --- the tray menu mnuTray ---

enum class MenuCommand { kNone, kOpenPage, kDisconnect, kShowWindow, kCloseRequest };

struct MenuItem {
  int id;  // the item's command id (0 for separators)
  std::string_view name;
  std::string_view caption;  // "-" is a separator
  MenuCommand command;
  Page page;  // for kOpenPage
};

inline constexpr std::array<MenuItem, 8> kTrayMenu = {{
    {1, "mnuTrayHomepage", "官方网站(&H)", MenuCommand::kOpenPage, Page::kHomepage},
    {2, "mnuTrayRegister", "帐号注册(&R)", MenuCommand::kOpenPage, Page::kRegister},
    {3, "mnuTrayManage", "帐号管理(&M)", MenuCommand::kOpenPage, Page::kManage},
    {0, "mnuTrayLine1", "-", MenuCommand::kNone, Page::kHomepage},
    {4, "mnuTrayRestore", "断开Corvo(&D)", MenuCommand::kDisconnect, Page::kHomepage},
    {5, "mnuTrayMinimize", "查看状态(&V)", MenuCommand::kShowWindow, Page::kHomepage},
    {0, "mnuTrayLine", "-", MenuCommand::kNone, Page::kHomepage},
    {6, "mnuTrayClose", "关闭窗口(&C)", MenuCommand::kCloseRequest, Page::kHomepage},
}};

// The item with that command id; nullptr for 0 (menu dismissed) or an unknown id.
[[nodiscard]] const MenuItem* FindMenuItem(int id);

}  // namespace corvane::session
