#include "login/line_detection.h"

#include "connection/session_context.h"
#include "login/login_texts.h"

namespace corvane::form1 {

std::string GradeLatency(int32_t t) {
  if (t > 300) return "差";
  if (t > 180) return "中";
  if (t > 100) return "良";
  return "优";
}

std::string DelayText(int32_t t) { return "(" + std::to_string(t) + "ms)" + GradeLatency(t); }

std::string StripGrade(std::string_view text) {
  std::string out(text);
  for (const std::string_view word : {"差", "中", "良", "优"}) {
    for (std::size_t at = out.find(word); at != std::string::npos; at = out.find(word, at)) {
      out.erase(at, word.size());
    }
  }
  return out;
}

namespace {

// Times of one carrier, their delay texts and the fastest address (the earliest of equal times;
// the start value 10000 lies above the 9999 of an unanswered probe).
int32_t MeasureCarrier(const std::vector<std::string>& list, const RoundTrip& ping, DelayTexts& delays,
                       std::string& fastest) {
  int32_t best = 10000;
  const std::size_t n = list.size() < kDelaySlots ? list.size() : kDelaySlots;
  std::vector<int32_t> times(n);
  for (std::size_t i = 0; i < n; ++i) {
    times[i] = ping(list[i]);
    delays[i] = DelayText(times[i]);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (times[i] < best) {
      best = times[i];
      fastest = list[i];
    }
  }
  return best;
}

}  // namespace

LineDetection DetectLine(const std::vector<std::string>& cncList, const std::vector<std::string>& telList,
                         const RoundTrip& ping) {
  LineDetection d;
  const int32_t cncBest = MeasureCarrier(cncList, ping, d.cncDelay, d.cncip);
  const int32_t telBest = MeasureCarrier(telList, ping, d.telDelay, d.telip);
  if (telBest < cncBest) {
    d.bestServer = d.telip;
    d.lineFile = kLineUnicomRanges;
  } else {
    d.bestServer = d.cncip;
    d.lineFile = kLineTelecomRanges;
  }
  return d;
}

std::optional<int> ListOfOption(LineOption option) {
  switch (option) {
    case LineOption::kUnicom: return 0;
    case LineOption::kTelecom: return 1;
    case LineOption::kGame: return 2;
    case LineOption::kAll: return 3;
    case LineOption::kNone: break;
  }
  return std::nullopt;
}

std::optional<int32_t> StoredCodeOfOption(LineOption option) {
  switch (option) {
    case LineOption::kUnicom: return 0;
    case LineOption::kTelecom: return 1;
    case LineOption::kGame: return 2;
    case LineOption::kAll:
    case LineOption::kNone: break;
  }
  return std::nullopt;
}

LineOption OptionOfUserLine(int32_t userline) {
  if (userline == 0) return LineOption::kUnicom;
  if (userline == 1) return LineOption::kTelecom;
  return LineOption::kGame;
}

LineOption FallbackOfUserLine(int32_t userline) {
  if (userline == 0) return LineOption::kUnicom;
  if (userline == 1) return LineOption::kTelecom;
  if (userline == 2) return LineOption::kGame;
  return LineOption::kNone;
}

FirstRunGuess GuessUserLine(std::string_view lineFile) {
  if (lineFile == kLineUnicomRanges) return {1, kFirstRunTelecomTitle, kFirstRunTelecomText};
  return {0, kFirstRunUnicomTitle, kFirstRunUnicomText};
}

}  // namespace corvane::form1
