// The server list, the line detection, the line and mode options and the account fields.
#include <windows.h>

#include "connection/session_context.h"
#include "login/login_ids.h"
#include "login/login_rules.h"
#include "login/login_texts.h"
#include "login/login_window_win.h"
#include "notice/message_window_win.h"
#include "login/server_entries.h"
#include "probes/ping.h"
#include "service/post_messege.h"
#include "service/session_exchanges.h"
#include "system/config.h"
#include "system/free_account.h"
#include "system/registry.h"
#include "system/settings.h"

namespace corvane {
namespace {

const std::string kKey(kClientKey);
namespace ids = ui::ids;

}  // namespace

void LoginWindow::OnServerListTick() {
  // Off first: a tick must not come again while the load waits in one of its notices.
  StopTimer(2);
  if (loadingList_ || Session().strBestServer != "none") return;
  loadingList_ = true;
  LoadServerList();
  loadingList_ = false;
}

void LoginWindow::LoadServerList() {
  SessionContext& s = Session();
  const Configuration& cfg = Config();
  std::string text;
  if (s.strReachCode == kReachAccount) {
    text = FetchSessionServerList(&PostForm);
  } else if (s.strReachCode == kReachBackup) {
    text = FetchSessionServerList(&PostForm);
    Notify(form1::kBackupOnlyTitle,
           std::string(form1::kBackupOnlyTextBefore) + cfg.FREE_USER + form1::kBackupOnlyTextAfter);
    OpenWebPage(hwnd(), form1::WebAddress(cfg.PORT_CHECK_SITE, form1::kPortCheckPath));
  } else {
    Notify(form1::kNoServerTitle, form1::kNoServerText);
  }
  if (!IsOpen()) return;

  // A text that is not a well-formed list is treated like an empty one: the built-in servers.
  const std::optional<ServerList> parsed = text.empty() ? std::nullopt : ReadServerList(text);
  form1::ListEntries entries;
  if (!parsed) {
    form1::UseBuiltinServers(lists, cfg.BUILTIN_SERVERS);
    DetectLine();
    entries = form1::BuiltinEntries(cncDelay, telDelay);
  } else {
    lists = *parsed;
    DetectLine();
    entries = form1::DownloadedEntries(lists, cncDelay, telDelay);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    if (XPCombo[i] == nullptr) continue;
    for (const std::string& entry : entries[i]) XPCombo[i]->AddItem(entry);
  }
}

void LoginWindow::DetectLine() {
  SessionContext& s = Session();
  const form1::LineDetection d =
      form1::DetectLine(lists.cncList, lists.telList, [](const std::string& a) { return PingRoundTrip(a); });
  cncDelay = d.cncDelay;
  telDelay = d.telDelay;
  cncip = d.cncip;
  telip = d.telip;
  s.strBestServer = d.bestServer;
  s.strLineFile = d.lineFile;
  lblState.SetText(form1::kPickByHandState);

  const RegistryResult stored = Registry::GetDWordValue(kKey, kValueUserLine);
  if (IsRegistryError(stored)) {
    const form1::FirstRunGuess guess = form1::GuessUserLine(s.strLineFile);
    strUserline = guess.userline;
    Notify(guess.title, guess.text);
    CreateResult = Registry::SetDWordValue(kKey, kValueUserLine, strUserline);
  } else {
    strUserline = ResultAsNumber(stored);
  }
  if (!IsOpen()) return;
  TickLine(form1::OptionOfUserLine(strUserline));
  ApplyLineOption();
}

void LoginWindow::ApplyLineOption() {
  const form1::LineOption ticked = TickedLine();
  const std::optional<int> enabled = form1::ListOfOption(ticked);
  if (!enabled) return;
  for (size_t i = 0; i < XPCombo.size(); ++i) {
    if (XPCombo[i] == nullptr) continue;
    XPCombo[i]->Locked(true);
  }
  for (size_t i = 0; i < XPCombo.size(); ++i) {
    if (XPCombo[i] != nullptr) XPCombo[i]->Enabled(static_cast<int>(i) == *enabled);
  }
  if (const std::optional<int32_t> code = form1::StoredCodeOfOption(ticked)) {
    CreateResult = Registry::SetDWordValue(kKey, kValueUserLine, *code);
  }
}

void LoginWindow::OnOptionMouseUp(int id) {
  switch (id) {
    case ids::kForm1Option2:
      Notify(form1::kMode1Title, form1::kMode1Text);
      break;
    case ids::kForm1Option1:
      Notify(form1::kMode2Title, form1::kMode2Text);
      break;
    case ids::kForm1Option3:
      Notify(form1::kUnicomTitle, form1::kCarrierText);
      ApplyLineOption();
      break;
    case ids::kForm1Option4:
      Notify(form1::kTelecomTitle, form1::kCarrierText);
      ApplyLineOption();
      break;
    case ids::kForm1Option6:
      Notify(form1::kGameTitle, form1::kGameText);
      ApplyLineOption();
      break;
    case ids::kForm1Option5:
      if (!IsFreeUser(txtUname.Text())) {
        Notify(form1::kAllTitle, form1::kAllText);
        ApplyLineOption();
      } else {
        Notify(form1::kAllFreeTitle, form1::kAllFreeText);
        TickLine(form1::FallbackOfUserLine(strUserline));
      }
      break;
    default:
      break;
  }
}

void LoginWindow::CheckRedialAllowed() {
  if (!MayAutoRedial(txtUname.Text())) Check2.SetChecked(false);
}

}  // namespace corvane
