// The four address-range tables as the program carries them: each a fixed number of text chunks
// that join, end to end, into the table's text. The definitions are made at configuration time
// from the lists in routes/data/ (see tables.cmake).
#pragma once

#include <string_view>

namespace corvane::range_data {

extern const std::string_view kTelecom[20];
extern const std::string_view kUnicom[17];
extern const std::string_view kAll[1];
extern const std::string_view kGame[49];

}  // namespace corvane::range_data
