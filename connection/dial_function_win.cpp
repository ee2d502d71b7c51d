// The message boxes of the diagnostic entry display.
#include <windows.h>

#include <cstring>

#include "base/ansi.h"
#include "connection/dial_function.h"
#include "connection/ras_api.h"

namespace corvane::DialFunction {

void ShowEntryProperties() {
  RASENTRY entry;
  std::memset(&entry, 0, sizeof entry);
  entry.dwSize = kRasEntrySizeLong;
  uint32_t size = kRasEntrySizeLong;
  const uint32_t status = Ras().GetEntryProperties(kEntryName, &entry, &size);
  for (const std::string& text : EntryPropertyTexts(status, entry)) {
    MessageBoxW(nullptr, Widen(text).c_str(), L"Corvane", MB_OK);
  }
}

}  // namespace corvane::DialFunction
