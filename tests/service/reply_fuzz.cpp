// Feeds arbitrary replies to the server-list reader and the two number readers and checks what
// every reader promises of its result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "service/reply_numbers.h"
#include "service/server_list.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);

    if (const std::optional<corvane::ServerList> list = corvane::ReadServerList(reply)) {
        Check(!list->cncList.empty() && list->cncList.size() <= corvane::kMaxServersPerCarrier);
        Check(!list->telList.empty() && list->telList.size() <= corvane::kMaxServersPerCarrier);
        Check(list->cncNames.size() == list->cncList.size());
        Check(list->telNames.size() == list->telList.size());
        Check(list->allList.size() == list->cncList.size() + list->telList.size());
        Check(list->allNames.size() == list->allList.size());
        for (std::size_t i = 0; i < list->allList.size(); ++i) {
            const bool cnc = i < list->cncList.size();
            const std::size_t k = cnc ? i : i - list->cncList.size();
            Check(list->allList[i] == (cnc ? list->cncList[k] : list->telList[k]));
            Check(list->allNames[i] == (cnc ? list->cncNames[k] : list->telNames[k]));
            Check(list->allList[i].find_first_of(",|#") == std::string::npos);
            Check(list->allNames[i].find_first_of(",|#") == std::string::npos);
        }
    }

    // A version number that is not 0 reads back the same from its own decimal text.
    const int32_t version = corvane::ReadVersionNumber(reply);
    if (version != 0) Check(corvane::ReadVersionNumber(std::to_string(version)) == version);
    // Every version reply that is a number is an hours number too.
    if (version != 0) Check(corvane::IsHoursNumber(reply));
    (void)corvane::IsHoursNumber(reply);
    return 0;
}
