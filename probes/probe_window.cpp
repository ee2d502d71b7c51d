#include "probes/probe_window.h"

namespace corvane {

std::string ResolveProbeSite(const ProbeSite& site, const HostLookup& lookup) {
  if (lookup(site.host).empty()) return site.fallbackAddress;
  return lookup(site.host);
}

void LoadProbeAddresses(ProbeWindowData& data,
                        const std::array<ProbeSite, kProbeSiteCount>& sites,
                        const HostLookup& lookup) {
  for (int n = 0; n < kProbeSiteCount; ++n) data.addresses[n] = ResolveProbeSite(sites[n], lookup);
}

std::array<std::string, kProbeSiteCount> MeasureProbeSites(ProbeWindowData& data,
                                                           const EchoProbe& probe) {
  for (int n = 0; n < kProbeSiteCount; ++n) data.results[n] = probe(data.addresses[n]);
  std::array<std::string, kProbeSiteCount> texts;
  for (int n = 0; n < kProbeSiteCount; ++n) texts[n] = LatencyText(data.results[n]);
  return texts;
}

std::string LatencyText(int32_t milliseconds) { return std::to_string(milliseconds) + "ms"; }

}  // namespace corvane
