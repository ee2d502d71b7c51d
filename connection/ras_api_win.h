// The binding of the dial-up operations to the system's rasapi32.dll.
#pragma once

#include "connection/ras_api.h"

namespace corvane {

// The binding, loaded on first use (rasapi32.dll of the system folder, functions looked up by
// name).
[[nodiscard]] RasApi& WindowsRasApi();
// Makes it the binding of Ras(); the program calls this once at start.
void InstallWindowsRasApi();

}  // namespace corvane
