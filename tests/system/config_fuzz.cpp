// The configuration reader takes any bytes: it never crashes and always fills every value that
// has a default.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "system/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const corvane::Configuration c = corvane::ParseConfiguration(corvane::DecodeConfigurationFile(bytes));
  if (c.ACCOUNT_SERVER.empty() || c.FREE_USER.empty()) std::abort();
  for (const std::string& s : c.BUILTIN_SERVERS.unicom)
    if (s.empty()) std::abort();
  for (const corvane::ProbeSite& p : c.PROBE_SITES)
    if (p.host.empty() || p.fallbackAddress.empty()) std::abort();
  return 0;
}
