// The installer's own work for the game table: joining its 49 chunks, splitting 1398 items,
// converting 2 x 1398 addresses and filling 1398 rows, against a route table that only keeps the
// rows (and gives them back when the tunnel's default route is looked for). The platform's own
// route creation, which dominates in the program, is not in it.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>

#include <vector>

#include "connection/session_context.h"
#include "routes/route_manager.h"

namespace corvane {
namespace {

class KeepingRouteTable : public RoutePlatform {
public:
    std::vector<RouteRow> rows;

    std::array<char, 16> ReadPppIpAddress(RasConnHandle) override {
        return {'1', '7', '2', '.', '2', '4', '.', '3', '.', '7'};
    }
    void DeletePhonebookEntry(std::string_view) override {}
    WmiRouteAnswer QueryFirstRouteInterface(std::string_view, std::string_view, int32_t) override {
        return {WmiRouteAnswer::Outcome::Row, 23};
    }
    AdapterListing ListAdapters() override { return {}; }
    uint32_t CreateIpForwardEntry(const RouteRow& row) override {
        rows.push_back(row);
        return 0;
    }
    uint32_t DeleteIpForwardEntry(const RouteRow&) override { return 0; }
    std::vector<RouteRow> ReadRouteTable() override { return rows; }
    std::optional<uint32_t> ReadInterfaceMetric(int32_t) override { return 25; }
    KernelVersion ReadKernelVersion() override { return {2, 6, 1}; }
    uint32_t InetAddr(const char* text) override { return ::inet_addr(text); }
    void ShowMessage(std::string_view) override {}
};

void BM_AddTunnelRoutesGameTable(benchmark::State& state) {
    Session().strLineFile = kLineGame;
    Session().intOSVersion = 3;
    KeepingRouteTable table;
    table.rows.reserve(1398);
    for (auto _ : state) {
        table.rows.clear();
        std::string result = RouteManager::AddTunnelRoutes(table);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(table.rows.data());
    }
    if (table.rows.size() != 1398) {
        state.SkipWithError("the game table did not give 1398 rows");
    }
    state.SetItemsProcessed(state.iterations() * 1398);
}
BENCHMARK(BM_AddTunnelRoutesGameTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane

BENCHMARK_MAIN();
