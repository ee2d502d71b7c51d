// The handles of one request under real concurrency: the request's thread opens, uses and closes
// them while a watchdog may pass the deadline at any moment. Each handle is closed exactly once.
#include "service/post_messege.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// Handles are numbers 1, 2, 3, ...; closes[n] counts the closes of handle n.
constexpr int kMaxHandles = 64;
std::atomic<int> closes[kMaxHandles + 1];

void CountClose(void* handle) {
    closes[reinterpret_cast<std::uintptr_t>(handle)].fetch_add(1);
}

void* Handle(int n) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(n));
}

void ResetCounts() {
    for (auto& c : closes) c.store(0);
}

TEST(RequestHandles, TheRequestClosesWhatItOpenedLastFirst) {
    std::vector<std::uintptr_t> order;
    static std::vector<std::uintptr_t>* seen;
    seen = &order;
    {
        RequestHandles handles([](void* h) { seen->push_back(reinterpret_cast<std::uintptr_t>(h)); });
        EXPECT_TRUE(handles.Keep(RequestHandles::kSession, Handle(1)));
        EXPECT_TRUE(handles.Keep(RequestHandles::kConnection, Handle(2)));
        EXPECT_TRUE(handles.Keep(RequestHandles::kRequest, Handle(3)));
        EXPECT_FALSE(handles.Expired());
        handles.CloseAll();
        EXPECT_EQ(order, (std::vector<std::uintptr_t>{3, 2, 1}));
        handles.CloseAll();  // nothing is left to close
    }
    EXPECT_EQ(order.size(), 3u);
}

TEST(RequestHandles, AnOpenThatFailedIsNothingToGoOnWith) {
    ResetCounts();
    RequestHandles handles(CountClose);
    EXPECT_TRUE(handles.Keep(RequestHandles::kSession, Handle(1)));
    EXPECT_FALSE(handles.Keep(RequestHandles::kConnection, nullptr));
    handles.CloseAll();
    EXPECT_EQ(closes[1].load(), 1);
}

TEST(RequestHandles, AHandleOpenedAfterTheDeadlineIsClosedAtOnce) {
    ResetCounts();
    {
        RequestHandles handles(CountClose);
        EXPECT_TRUE(handles.Keep(RequestHandles::kSession, Handle(1)));
        handles.Expire();
        EXPECT_TRUE(handles.Expired());
        EXPECT_EQ(closes[1].load(), 1);
        EXPECT_FALSE(handles.Keep(RequestHandles::kConnection, Handle(2)));
        EXPECT_EQ(closes[2].load(), 1);
    }  // the end closes nothing a second time
    EXPECT_EQ(closes[1].load(), 1);
    EXPECT_EQ(closes[2].load(), 1);
}

TEST(RequestHandles, EveryHandleIsClosedExactlyOnceWhoeverComesFirst) {
    // The request opens its three handles and ends, while the watchdog passes the deadline at
    // some moment of it; many rounds, so that the deadline falls everywhere.
    for (int round = 0; round < 2000; ++round) {
        ResetCounts();
        RequestHandles handles(CountClose);
        std::atomic<bool> go{false};
        std::thread watchdog([&] {
            while (!go.load()) {
            }
            for (int spin = round % 50; spin > 0; --spin) std::this_thread::yield();
            handles.Expire();
        });
        go.store(true);
        int kept = 0;
        for (int slot = 0; slot < 3; ++slot) {
            if (!handles.Keep(static_cast<RequestHandles::Slot>(slot), Handle(slot + 1))) break;
            ++kept;
        }
        watchdog.join();
        handles.CloseAll();
        const int opened = kept == 3 ? 3 : kept + 1;  // the handle refused was opened too
        for (int n = 1; n <= 3; ++n) {
            ASSERT_EQ(closes[n].load(), n <= opened ? 1 : 0) << "round " << round << " handle " << n;
        }
    }
}

}  // namespace
}  // namespace corvane
