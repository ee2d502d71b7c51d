// The two flags of the dial hand-off, bDialing and bConnectDone, kept in one atomic word. The
// notifier's "connected" clears the one and sets the other in a single change, so that no reader
// on another thread ever finds the dial idle (both 0) between the two, nor bConnectDone at 1
// while bDialing is still 1. A reader that needs both reads them together (Read).
#pragma once

#include <atomic>
#include <cstdint>

namespace corvane {

// Tests follow the order of the notifier's writes: while a watch is set, every write of
// strDialState and bDialing calls it right after the write, on the writing thread, with the
// value's name. The program sets none.
using HandOffWatch = void (*)(const char* value);
void SetHandOffWatch(HandOffWatch watch);
void NoteHandOffWrite(const char* value);

// Both flags as they stood at one moment.
struct DialFlagValues {
  int16_t bDialing = 0;
  int16_t bConnectDone = 0;
};

class DialFlags {
 public:
  static constexpr uint32_t kDialing = 1;
  static constexpr uint32_t kConnectDone = 2;

  // One flag of the word, read and written like an atomic word of its own that holds 0 or 1.
  class Flag {
   public:
    // `name`: what the hand-off watch is told of each write, or nullptr for none.
    Flag(DialFlags& flags, uint32_t bit, const char* name)
        : word_(flags.word_), bit_(bit), name_(name) {}
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

    [[nodiscard]] int16_t load() const { return (word_.load() & bit_) != 0 ? 1 : 0; }
    // Any value but 0 sets the flag; the other flag is left as it is.
    void store(int16_t value) {
      if (value != 0) {
        (void)word_.fetch_or(bit_);
      } else {
        (void)word_.fetch_and(~bit_);
      }
      if (name_ != nullptr) NoteHandOffWrite(name_);
    }

   private:
    std::atomic<uint32_t>& word_;
    uint32_t bit_;
    const char* name_;
  };

  DialFlags() = default;
  DialFlags(const DialFlags&) = delete;
  DialFlags& operator=(const DialFlags&) = delete;

  [[nodiscard]] DialFlagValues Read() const { return Values(word_.load()); }

  // The connected state: bDialing 0 and bConnectDone 1 at once, but only while bConnectDone is
  // not 1 already (then nothing changes and the result is false).
  bool ReportConnected() {
    uint32_t now = word_.load();
    do {
      if ((now & kConnectDone) != 0) return false;
    } while (!word_.compare_exchange_weak(now, (now & ~kDialing) | kConnectDone));
    NoteHandOffWrite("bDialing");
    return true;
  }

  // Both flags to 0 at once; gives what they were.
  DialFlagValues TakeBoth() {
    const DialFlagValues was = Values(word_.exchange(0));
    NoteHandOffWrite("bDialing");
    return was;
  }

 private:
  static DialFlagValues Values(uint32_t word) {
    return {static_cast<int16_t>((word & kDialing) != 0 ? 1 : 0),
            static_cast<int16_t>((word & kConnectDone) != 0 ? 1 : 0)};
  }

  std::atomic<uint32_t> word_{0};
};

}  // namespace corvane
