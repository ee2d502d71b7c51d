// What the substitute dial-up service does, read from a small text file.
//
//   # comment
//   step_delay 400                  pause in ms before each report (default 400)
//   state 2                         report state 2 after step_delay ...
//   state 2 delay 800 error 691     ... or after 800 ms, with error 691 (ends the dial)
//   state 1 lag 3000                the report reaches the notifier 3000 ms after the state is taken
//   state 1 blind_lag 3000          the same, but a hang-up meanwhile does not cut the wait short:
//                                   the report then meets the hang-up's check under its lock
//   drop_after 5                    the connection drops 5 s after it is up (0: never)
//   tx_rate 2000                    bytes per second sent while up
//   rx_rate 8000                    bytes per second received while up
//   tunnel_ip 10.8.0.2              the client's address on the tunnel (PPP projection)
//   server_ip 10.8.0.1              the server's address on the tunnel
//   dial_result 623                 RasDialA fails at once with this code and reports nothing
//   dial_return_delay 1500          RasDialA returns 1500 ms after it started the dial's thread
//   set_entry_result 87             RasSetEntryPropertiesA fails with this code
//   set_credentials_result 87       RasSetCredentialsA fails with this code
//   leak handle                     every RasDialA leaves one more object behind in the process
//   leak gdi                        (a kernel event, a GDI brush, a USER menu, or `leak memory 64`:
//   leak user                       that many KiB of written heap), so that a test can show that
//   leak memory 64                  its counters see a leak
//
// Without state lines the dial reports the states of kDefaultStates and stays up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::substitute {

// A dial without state lines: opening and opened port, connecting and connected device, all
// devices connected (4), authenticate, auth notify (6), auth project (10), auth link speed (11),
// auth ack (12), authenticated, projected (18), connected.
inline constexpr uint32_t kDefaultStates[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 14, 18, 8192};

struct DialStep {
  uint32_t state = 0;
  uint32_t delayMs = 0;
  uint32_t error = 0;
  uint32_t lagMs = 0;  // from taking the state to calling the notifier
  bool lagIgnoresHangUp = false;  // a hang-up during the lag does not end the wait
};

struct Scenario {
  std::vector<DialStep> steps;
  uint32_t dropAfterSeconds = 0;
  uint32_t txRate = 1500;
  uint32_t rxRate = 6000;
  std::string tunnelIp = "10.8.0.2";
  std::string serverIp = "10.8.0.1";
  uint32_t dialResult = 0;
  uint32_t dialReturnDelayMs = 0;  // RasDialA's own pause before it returns (the dial runs on)
  uint32_t setEntryResult = 0;
  uint32_t setCredentialsResult = 0;
  bool leakHandle = false;
  bool leakGdi = false;
  bool leakUser = false;
  uint32_t leakMemoryKib = 0;
};

// Parses the text of a scenario file. Unknown or malformed lines are skipped and described in
// `problems` (one line each).
[[nodiscard]] Scenario ParseScenario(const std::string& text, std::string* problems = nullptr);

}  // namespace corvane::substitute
