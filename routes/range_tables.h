// The built-in address-range tables and the line selector that picks one.
//
// A table's text is its items separated by "|"; an item reads "<address> mask <mask>", as in
// "1.0.0.0 mask 255.0.0.0". The order of the items is the order in which the routes are made.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// One table as stored: chunks that join, with nothing put between them, into its text.
struct RangeTable {
    std::string_view name;
    std::span<const std::string_view> chunks;
};

// The table that a line selector names, compared exactly: "\telip.qx" China Telecom's networks,
// "\cncip.qx" China Unicom's, "\all.qx" the whole Internet, "\game.qx" the game servers'.
// Any other value ("0" included) names none.
[[nodiscard]] const RangeTable* RangeTableForLine(std::string_view lineFile);

// The joined text of a table.
[[nodiscard]] std::string JoinRangeTable(const RangeTable& table);

// The joined text of the table that a selector names, or nothing.
[[nodiscard]] std::optional<std::string> RangeTextForLine(std::string_view lineFile);

}  // namespace corvane
