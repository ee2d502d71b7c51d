#include "session/message_filter.h"

namespace corvane::session {

MessageFilterCall AllowThroughMessageFilter(const MessageFilterFunctions& functions,
                                            uint32_t message) {
  // RegisterWindowMessage gives 0 when it fails: there is nothing to allow then.
  if (message == 0) return MessageFilterCall::kNone;
  if (functions.allowForWindow) {
    (void)functions.allowForWindow(message);
    return MessageFilterCall::kWindow;
  }
  if (functions.allowForProcess) {
    (void)functions.allowForProcess(message);
    return MessageFilterCall::kProcess;
  }
  return MessageFilterCall::kNone;
}

}  // namespace corvane::session
