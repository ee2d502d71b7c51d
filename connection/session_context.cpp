#include "connection/session_context.h"

namespace corvane {

SessionContext& Session() {
    static SessionContext context;
    return context;
}

}  // namespace corvane
