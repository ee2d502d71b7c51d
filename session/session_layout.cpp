#include "session/session_layout.h"

namespace corvane::session {

std::string PageAddress(Page page, std::string_view webSite, std::string_view accountServer) {
  switch (page) {
    case Page::kHomepage:
      return "http://" + std::string(webSite);
    case Page::kRegister:
      return "http://" + std::string(webSite) + "/register.asp";
    case Page::kManage:
      return "http://" + std::string(accountServer) + "/login.asp";
  }
  return {};
}

const MenuItem* FindMenuItem(int id) {
  if (id == 0) return nullptr;
  for (const MenuItem& item : kTrayMenu) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace corvane::session
