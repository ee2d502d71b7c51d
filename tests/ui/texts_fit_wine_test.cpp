// Every text the client shows in a fixed box fits it whole: the titles and bodies of the notices
// (in the message window itself), the login window's state line and the session window's labels,
// each drawn with the font its label draws in (WM_GETFONT) and measured with GDI's own extents.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/ansi.h"
#include "connection/dial_texts.h"
#include "connection/session_context.h"
#include "login/login_layout.h"
#include "login/login_rules.h"
#include "login/login_texts.h"
#include "login/login_window_win.h"
#include "notice/message_window.h"
#include "notice/message_window_win.h"
#include "session/session_layout.h"
#include "session/session_loop.h"
#include "session/session_texts.h"
#include "session/session_window_win.h"
#include "system/config.h"
#include "system/free_account.h"
#include "tests/ui/wine_steps_win.h"
#include "ui/control_ids.h"
#include "ui/gdi_win.h"
#include "ui/label_win.h"
#include "ui/text_wrap.h"
#include "ui/window_win.h"

namespace corvane {
namespace {

using namespace corvane::wine_steps;

// How a label lays out its text: one line, or wrapped lines `step` pixels apart (0: the font's
// height).
struct Layout {
  bool wrap = false;
  int step = 0;
};

// Empty when the label's text fits its client area whole in the label's font; else what sticks out.
std::string Overflow(HWND label, const Layout& layout) {
  const std::wstring text = TextOf(label);
  const HFONT font = reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0));
  if (font == nullptr) return "the label names no font";
  RECT box{};
  ::GetClientRect(label, &box);
  const int width = box.right - box.left;
  const int height = box.bottom - box.top;
  HDC dc = ::GetDC(label);
  std::string why;
  {
    ui::ScopedSelect select(dc, font);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    if (!layout.wrap) {
      RECT need{0, 0, 0, 0};
      ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      if (need.right > width || tm.tmHeight > height)
        why = "needs " + std::to_string(need.right) + " x " + std::to_string(tm.tmHeight) + " in " +
              std::to_string(width) + " x " + std::to_string(height);
    } else {
      const auto measure = [dc](std::string_view utf8) {
        const std::wstring w = Widen(utf8);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
        return static_cast<int>(size.cx);
      };
      const std::vector<std::string> lines = ui::WrapText(Narrow(text), width, measure);
      const int step = layout.step > 0 ? layout.step : tm.tmHeight;
      int widest = 0;
      for (const std::string& line : lines) widest = std::max(widest, measure(line));
      const int tall = static_cast<int>(lines.size()) * step;
      if (widest > width || tall > height)
        why = std::to_string(lines.size()) + " lines of " + std::to_string(step) + " (" +
              std::to_string(tall) + " high, widest " + std::to_string(widest) + ") in " +
              std::to_string(width) + " x " + std::to_string(height) + "; last line \"" +
              (lines.empty() ? std::string() : lines.back()) + "\"";
    }
  }
  ::ReleaseDC(label, dc);
  return why;
}

LONG Weight(HWND label) {
  LOGFONTW lf{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
  return lf.lfWeight;
}

struct Notice {
  std::string title;
  std::string body;
};

std::vector<Notice> EveryNotice() {
  using namespace form1;
  return {
      {kIisTitle, kIisText},
      {kExpiredTitle, kExpiredText},
      {kRunningTitle, kRunningText},
      {kNotReadyTitle, kNotReadyText},
      {kEntryFailedTitle, kEntryFailedText},
      {kFreeVoidTitle, kFreeVoidText},
      {kCompatTitle, kCompatText},
      {kBackupOnlyTitle, std::string(kBackupOnlyTextBefore) + Config().FREE_USER + kBackupOnlyTextAfter},
      {kNoServerTitle, kNoServerText},
      {kFirstRunTelecomTitle, kFirstRunTelecomText},
      {kFirstRunUnicomTitle, kFirstRunUnicomText},
      {kMode1Title, kMode1Text},
      {kMode2Title, kMode2Text},
      {kUnicomTitle, kCarrierText},
      {kTelecomTitle, kCarrierText},
      {kGameTitle, kGameText},
      {kAllTitle, kAllText},
      {kAllFreeTitle, kAllFreeText},
      {std::string(kFreeWaitNoticeTitle), std::string(kFreeWaitNoticeText)},
      {std::string(session::kFreeLimitTitle), std::string(session::kFreeLimitText)},
      {std::string(session::kConflictTitle), std::string(session::kConflictText)},
  };
}

TEST(TextsFit, EveryNoticeInTheMessageWindow) {
  Owner owner;
  MessageWindow& w = MessageWindow::Instance();
  for (const Notice& n : EveryNotice()) {
    SCOPED_TRACE(n.title);
    Session().strNoticeTitle = n.title;
    Session().strNoticeText = n.body;
    ShowNotice(NoticeMode::kModeless);
    ASSERT_TRUE(w.IsOpen());
    const HWND title = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Label2);
    const HWND body = ::GetDlgItem(w.hwnd(), ui::ids::kForm3Label1);
    ASSERT_EQ(Narrow(TextOf(title)), n.title);
    EXPECT_EQ(Overflow(title, Layout{}), "") << "title";
    EXPECT_EQ(Overflow(body, Layout{true, form3::kBodyLineStep}), "") << "body: " << n.body;
    // Only a title too wide in bold loses its weight.
    if (n.title == form1::kRunningTitle) {
      EXPECT_EQ(Weight(title), FW_BOLD);
    }
    if (n.title == form1::kMode1Title) {
      EXPECT_EQ(Weight(title), FW_NORMAL);
    }
    Click(::GetDlgItem(w.hwnd(), ui::ids::kForm3Image2));
    ASSERT_FALSE(w.IsOpen());
  }
}

// Every text the state line shows: its own, every dial state's with a count of seconds, and
// every dial-up error's.
std::vector<std::string> EveryStateLine() {
  std::vector<std::string> lines = {form1::kWaitingState, form1::kRedialingState, form1::kNoRedialState,
                                    form1::kPickByHandState};
  std::set<std::string> seen;
  for (uint32_t state = 0; state < 0x2100; ++state) {
    if (const auto text = ProgressText(state); text && seen.insert(text->text).second) {
      lines.push_back(form1::DialStateLine(text->text, 999, true));
      lines.push_back(form1::DialStateLine(text->text, 999, false));
    }
  }
  for (uint32_t code = 600; code < 1000; ++code) {
    if (const std::string text = ErrorText(code); seen.insert(text).second) lines.push_back(text);
  }
  return lines;
}

// A plain window of the kit that holds one label at a time.
ui::WindowSpec HostSpec() {
  ui::WindowSpec spec;
  spec.caption = "texts";
  spec.width = 300;
  spec.height = 400;
  return spec;
}

struct LabelCase {
  const char* label;
  ui::PixelRect place;
  ui::LabelStyle style;
  std::vector<std::string> texts;
};

void ExpectEachFits(const std::vector<LabelCase>& cases) {
  ui::Window host;
  ASSERT_TRUE(host.Create(HostSpec()));
  int id = 100;
  for (const LabelCase& c : cases) {
    ui::Label label;
    ASSERT_TRUE(label.Create(host, ++id, c.place, "", c.style));
    for (const std::string& text : c.texts) {
      label.SetText(text);
      EXPECT_EQ(Overflow(label.hwnd(), Layout{c.style.wrap, c.style.line_step}), "")
          << c.label << ": " << text;
    }
  }
}

TEST(TextsFit, EveryStateLineInTheLoginWindow) {
  ExpectEachFits({{"lblState", ui::ToPixels(form1::kLblState), form1::StateLabelStyle(), EveryStateLine()}});
}

TEST(TextsFit, EverySessionWindowLabel) {
  using namespace session;
  const ui::LabelStyle caption = CaptionLabelStyle();
  const ui::LabelStyle value = ValueLabelStyle();
  const std::string total = GroupedTotal(4294967295u, ",");
  ExpectEachFits({
      {"Label19", kLabel19, ToggleLabelStyle(), {std::string(kToggleToDetailed), std::string(kToggleToCompact)}},
      {"Label9", kLabel9, caption, {std::string(kTextAccount)}},
      {"Label10", BesideCaption(kLabel9, kLabel10), value,
       {"Corvane免费帐号", "mowl(登陆时剩余120小时)", "corvane0001(登陆时剩余999小时)"}},
      {"Label11", kLabel11, caption, {std::string(kTextAccountKind)}},
      {"Label16", BesideCaption(kLabel11, kLabel16), value, {"您是VIP用户", "本帐号有流量及时间限制"}},
      {"Label4", kLabel4, caption, {std::string(kTextState)}},
      {"Label6", BesideCaption(kLabel4, kLabel6), value,
       {std::string(kStateConnected) + std::string(kModePublic),
        std::string(kStateConnected) + std::string(kModePrivate), std::string(kStateDropped)}},
      {"Label7", kLabel7, caption, {std::string(kTextOnline)}},
      {"Label5", BesideCaption(kLabel7, kLabel5), value, {OnlineTimeText(2147483647)}},
      {"Label1", kLabel1, caption, {std::string(kTextSent)}},
      {"Label2", BesideCaption(kLabel1, kLabel2), value, {total}},
      {"Label3", kLabel3, caption, {std::string(kTextReceived)}},
      {"Label8", BesideCaption(kLabel3, kLabel8), value, {total}},
      {"Label17", kLabel17, caption, {std::string(kTextSendRate)}},
      {"Label18", kLabel18, caption, {std::string(kTextRecvRate)}},
      {"Label20", kLabel20, LinkLabelStyle(), {std::string(kTextHomepage)}},
      {"Label21", kLabel21, LinkLabelStyle(), {std::string(kTextRegister)}},
      {"Label22", kLabel22, LinkLabelStyle(), {std::string(kTextManage)}},
  });
}

}  // namespace
}  // namespace corvane
