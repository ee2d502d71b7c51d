// A route table of our own behind the installer's platform interface: it keeps every call in
// order, answers inet_addr with the C library's, and refuses creations on request.
#pragma once

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "routes/route_platform.h"

namespace corvane::testing {

struct CreatedRoute {
    RouteRow row;
    bool operator==(const CreatedRoute&) const = default;
};
struct DeletedRoute {
    RouteRow row;
    bool operator==(const DeletedRoute&) const = default;
};
struct DeletedEntry {
    std::string name;
    bool operator==(const DeletedEntry&) const = default;
};
struct ShownMessage {
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};
using PlatformCall = std::variant<CreatedRoute, DeletedRoute, DeletedEntry, ShownMessage>;

inline std::array<char, 16> AddressField(std::string_view text) {
    std::array<char, 16> field{};
    std::memcpy(field.data(), text.data(), std::min(text.size(), field.size()));
    return field;
}

class FakeRoutePlatform : public RoutePlatform {
public:
    // What the platform answers.
    std::array<char, 16> projectionAddress = AddressField("172.24.3.7");
    WmiRouteAnswer wmiAnswer{WmiRouteAnswer::Outcome::Row, 23};
    AdapterListing adapters;
    uint32_t createResult = 0;  // NO_ERROR; anything else refuses every creation
    uint32_t deleteResult = 0;
    std::vector<uint32_t> createResults;  // per creation in order, where given; then createResult
    KernelVersion kernel{2, 5, 1};        // Windows XP
    std::optional<uint32_t> interfaceMetric;  // GetIpInterfaceEntry's Metric; nothing: unreadable
    std::vector<RouteRow> routeTable;         // GetIpForwardTable's rows; none: unreadable or empty

    // What it was asked.
    std::vector<PlatformCall> calls;
    std::vector<RasConnHandle> projectionConnections;
    std::vector<std::string> wmiMonikers;
    std::vector<std::string> wmiQueries;
    std::vector<int32_t> wmiFlags;
    int adapterListings = 0;
    std::vector<std::string> converted;  // every text handed to inet_addr
    std::vector<int32_t> metricQueries;  // the interface index of every metric read
    std::size_t creations = 0;
    int tableReads = 0;

    std::array<char, 16> ReadPppIpAddress(RasConnHandle connection) override {
        projectionConnections.push_back(connection);
        return projectionAddress;
    }
    void DeletePhonebookEntry(std::string_view entryName) override {
        calls.push_back(DeletedEntry{std::string(entryName)});
    }
    WmiRouteAnswer QueryFirstRouteInterface(std::string_view moniker, std::string_view query,
                                            int32_t flags) override {
        wmiMonikers.emplace_back(moniker);
        wmiQueries.emplace_back(query);
        wmiFlags.push_back(flags);
        return wmiAnswer;
    }
    AdapterListing ListAdapters() override {
        ++adapterListings;
        return adapters;
    }
    uint32_t CreateIpForwardEntry(const RouteRow& row) override {
        calls.push_back(CreatedRoute{row});
        const std::size_t made = creations++;
        return made < createResults.size() ? createResults[made] : createResult;
    }
    std::optional<uint32_t> ReadInterfaceMetric(int32_t ifIndex) override {
        metricQueries.push_back(ifIndex);
        return interfaceMetric;
    }
    KernelVersion ReadKernelVersion() override { return kernel; }
    std::vector<RouteRow> ReadRouteTable() override {
        ++tableReads;
        return routeTable;
    }
    uint32_t DeleteIpForwardEntry(const RouteRow& row) override {
        calls.push_back(DeletedRoute{row});
        return deleteResult;
    }
    uint32_t InetAddr(const char* text) override {
        converted.emplace_back(text);
        return ::inet_addr(text);
    }
    void ShowMessage(std::string_view text) override {
        calls.push_back(ShownMessage{std::string(text)});
    }

    [[nodiscard]] std::vector<RouteRow> Created() const {
        std::vector<RouteRow> rows;
        for (const PlatformCall& call : calls) {
            if (const auto* created = std::get_if<CreatedRoute>(&call)) {
                rows.push_back(created->row);
            }
        }
        return rows;
    }
};

inline void PrintTo(const PlatformCall& call, std::ostream* os);

// An address in the route row's byte order, from its dotted text.
inline uint32_t Addr(const char* dotted) {
    return ::inet_addr(dotted);
}

}  // namespace corvane::testing
