#include "routes/range_tables.h"

#include "connection/session_context.h"
#include "routes/range_table_data.h"

namespace corvane {

namespace {

struct LineTable {
    std::string_view lineFile;
    RangeTable table;
};

// In the order the selector is compared.
const LineTable kLineTables[] = {
    {kLineTelecomRanges, {"telecom", range_data::kTelecom}},
    {kLineUnicomRanges, {"unicom", range_data::kUnicom}},
    {kLineAll, {"all", range_data::kAll}},
    {kLineGame, {"game", range_data::kGame}},
};

}  // namespace

const RangeTable* RangeTableForLine(std::string_view lineFile) {
    for (const LineTable& entry : kLineTables) {
        if (entry.lineFile == lineFile) {
            return &entry.table;
        }
    }
    return nullptr;
}

std::string JoinRangeTable(const RangeTable& table) {
    std::size_t size = 0;
    for (std::string_view chunk : table.chunks) {
        size += chunk.size();
    }
    std::string text;
    text.reserve(size);
    for (std::string_view chunk : table.chunks) {
        text += chunk;
    }
    return text;
}

std::optional<std::string> RangeTextForLine(std::string_view lineFile) {
    const RangeTable* table = RangeTableForLine(lineFile);
    if (table == nullptr) {
        return std::nullopt;
    }
    return JoinRangeTable(*table);
}

}  // namespace corvane
