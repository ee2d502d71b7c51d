// The free account's wait stamp, written when its session ends.
#pragma once

namespace corvane::session {

// Writes "interval" under the client's key: the minutes since 1980 of the current local time.
void WriteFreeWaitStamp();

}  // namespace corvane::session
