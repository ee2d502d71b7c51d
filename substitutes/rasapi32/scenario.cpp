/*
 * Turns the text of a scenario into the settings and steps a dial follows. Lines are taken one at
 * a time, split into words and matched by their first word; later settings replace earlier ones,
 * while accepted state lines add up in file order. Steps are held back until the whole text is
 * read, because their delays and the default sequence depend on it.
 */
#include "substitutes/rasapi32/scenario.h"

#include <cstdlib>
#include <sstream>

namespace corvane::substitute {

namespace {

// Digits alone pass, so signs and spaces are refused. Ten characters at most keep strtoull far
// from overflow, and the range check then refuses 4294967296. On failure `out` keeps its value.
bool ToNumber(const std::string& word, uint32_t* out) {
  if (word.empty() || word.size() > 10) return false;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
  }
  const unsigned long long v = std::strtoull(word.c_str(), nullptr, 10);
  if (v > 0xFFFFFFFFull) return false;
  *out = static_cast<uint32_t>(v);
  return true;
}

}  // namespace

Scenario ParseScenario(const std::string& text, std::string* problems) {
  Scenario s;
  uint32_t stepDelay = 400;
  struct PendingStep {
    DialStep step;
    // Tells an explicit `delay 0` from no delay at all, which the number alone could not.
    bool ownDelay;
  };
  std::vector<PendingStep> steps;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto complain = [&](const std::string& what) {
    if (problems) *problems += "line " + std::to_string(number) + ": " + what + "\n";
  };
  while (std::getline(lines, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string x; words >> x;) w.push_back(x);
    if (w.empty()) continue;
    const std::string& key = w[0];
    uint32_t n = 0;
    if (key == "state") {
      PendingStep p{{}, false};
      // Options come in pairs after the key and the state, so a whole line has an even word count:
      // `state 2 delay 800` has four.
      bool ok = w.size() >= 2 && w.size() % 2 == 0 && ToNumber(w[1], &p.step.state);
      for (size_t i = 2; ok && i + 1 < w.size(); i += 2) {
        if (w[i] == "delay" && ToNumber(w[i + 1], &p.step.delayMs)) {
          p.ownDelay = true;
        } else if (w[i] == "lag") {
          ok = ToNumber(w[i + 1], &p.step.lagMs);
        } else if (w[i] == "blind_lag") {
          ok = ToNumber(w[i + 1], &p.step.lagMs);
          p.step.lagIgnoresHangUp = true;
        } else if (!(w[i] == "error" && ToNumber(w[i + 1], &p.step.error))) {
          ok = false;
        }
      }
      if (ok) {
        steps.push_back(p);
      } else {
        complain("bad state line");
      }
      continue;
    }
    if (key == "tunnel_ip" || key == "server_ip") {
      if (w.size() != 2 || w[1].size() > 15) {
        complain("bad address");
        continue;
      }
      (key == "tunnel_ip" ? s.tunnelIp : s.serverIp) = w[1];
      continue;
    }
    if (key == "leak") {
      if (w.size() == 2 && w[1] == "handle") {
        s.leakHandle = true;
      } else if (w.size() == 2 && w[1] == "gdi") {
        s.leakGdi = true;
      } else if (w.size() == 2 && w[1] == "user") {
        s.leakUser = true;
      } else if (w.size() == 3 && w[1] == "memory" && ToNumber(w[2], &n) && n > 0 && n <= 65536) {
        s.leakMemoryKib = n;
      } else {
        complain("bad leak line");
      }
      continue;
    }
    // The keys below take exactly one number, so an unknown key without one is reported as a bad
    // line.
    if (w.size() != 2 || !ToNumber(w[1], &n)) {
      complain("bad line");
      continue;
    }
    if (key == "step_delay") {
      stepDelay = n;
    } else if (key == "drop_after") {
      s.dropAfterSeconds = n;
    } else if (key == "tx_rate") {
      s.txRate = n;
    } else if (key == "rx_rate") {
      s.rxRate = n;
    } else if (key == "dial_result") {
      s.dialResult = n;
    } else if (key == "dial_return_delay") {
      s.dialReturnDelayMs = n;
    } else if (key == "set_entry_result") {
      s.setEntryResult = n;
    } else if (key == "set_credentials_result") {
      s.setCredentialsResult = n;
    } else {
      complain("unknown key " + key);
    }
  }
  // Also reached when every state line was malformed.
  if (steps.empty()) {
    // As a PPTP dial on Windows goes, with the states the client has no text for among them.
    for (uint32_t state : kDefaultStates) steps.push_back({{state, 0, 0}, false});
  }
  for (PendingStep& p : steps) {
    // Filled in only now, so `step_delay` also governs state lines above it. The 13 default steps
    // at 400 ms take 5200 ms.
    if (!p.ownDelay) p.step.delayMs = stepDelay;
    s.steps.push_back(p.step);
  }
  return s;
}

}  // namespace corvane::substitute
