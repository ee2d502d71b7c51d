#include "session/wait_stamp_win.h"

#include "system/free_account.h"
#include "system/registry.h"
#include "system/settings.h"

namespace corvane::session {

void WriteFreeWaitStamp() {
  // The result of the write is not used: a stamp that cannot be written lets the account in.
  (void)Registry::SetDWordValue(kClientKey, kValueFreeWaitStamp, CurrentMinutesSince1980());
}

}  // namespace corvane::session
