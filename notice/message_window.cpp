#include "notice/message_window.h"

namespace corvane::form3 {

NoticeTexts TakeNoticeTexts(const SessionContext& session) {
  return NoticeTexts{session.strNoticeTitle, session.strNoticeText};
}

}  // namespace corvane::form3
