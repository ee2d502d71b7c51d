// What the process holds, counted from inside it, so that a test can see a leak: kernel handles,
// GDI objects, USER objects and committed private memory.
//
// Wine's own counters are partly stubs (GetGuiResources gives 0), so besides what Windows reports
// the objects are counted directly: GDI objects by their table index, USER objects as this
// process's windows (top-level, children and message-only) and its menus and icons by their
// handle index, private memory as the committed private regions of the address space. Kernel
// handles are the handle values that the system takes as ours; those that Wine's COM keeps open
// to the surrogate processes it starts for WMI (dllhost.exe) are counted apart, as
// `handles_wine_surrogate`.
#pragma once

#include <string>

namespace corvane::substitute {

// One line of "name=value" fields separated by tabs.
[[nodiscard]] std::string SampleCounters();

}  // namespace corvane::substitute
