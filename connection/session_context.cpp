#include "connection/session_context.h"

namespace corvane {

namespace {

std::atomic<HandOffWatch> g_handOffWatch{nullptr};

}  // namespace

void SetHandOffWatch(HandOffWatch watch) { g_handOffWatch.store(watch); }

void NoteHandOffWrite(const char* value) {
    if (const HandOffWatch watch = g_handOffWatch.load()) watch(value);
}

SessionContext& Session() {
    static SessionContext context;
    return context;
}

int16_t AddDialSecond(std::atomic<int16_t>& seconds) {
    int16_t now = seconds.load();
    while (now < INT16_MAX && !seconds.compare_exchange_weak(now, static_cast<int16_t>(now + 1))) {
    }
    return now < INT16_MAX ? static_cast<int16_t>(now + 1) : now;
}

}  // namespace corvane
