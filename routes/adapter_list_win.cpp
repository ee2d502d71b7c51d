#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/late_bound_ip_win.h"
#include "routes/route_platform_win.h"

namespace corvane {

AdapterListing ListWindowsAdapters() {
    AdapterListing listing;
    ULONG size = 0;
    listing.sizingResult = late::GetAdaptersInfo(nullptr, &size);
    if (listing.sizingResult != 0 && listing.sizingResult != kErrorBufferOverflow) {
        return listing;
    }
    // Records hold pointers and 32-bit fields; keep the buffer aligned for them.
    std::vector<IP_ADAPTER_INFO> buffer(size / sizeof(IP_ADAPTER_INFO) + 1);
    ULONG bufferSize = static_cast<ULONG>(buffer.size() * sizeof(IP_ADAPTER_INFO));
    listing.listingResult = late::GetAdaptersInfo(buffer.data(), &bufferSize);
    if (listing.listingResult != 0) {
        return listing;
    }
    const auto* begin = reinterpret_cast<const unsigned char*>(buffer.data());
    const auto* end = begin + buffer.size() * sizeof(IP_ADAPTER_INFO);
    for (const IP_ADAPTER_INFO* record = buffer.data(); record != nullptr; record = record->Next) {
        // Every record lies in the buffer; a link that leads elsewhere ends the walk.
        const auto* at = reinterpret_cast<const unsigned char*>(record);
        if (at < begin || at + sizeof *record > end) {
            break;
        }
        AdapterEntry entry;
        entry.index = record->Index;
        static_assert(sizeof record->IpAddressList.IpAddress.String == sizeof entry.address);
        std::memcpy(entry.address.data(), record->IpAddressList.IpAddress.String, entry.address.size());
        listing.adapters.push_back(entry);
    }
    return listing;
}

}  // namespace corvane
