// The reply record of one ICMP echo, laid out as the 32-bit echo call writes it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace corvane {

// Options block inside the reply (IP_OPTION_INFORMATION of the 32-bit ABI).
struct IpOptionInformation {
  uint8_t Ttl;
  uint8_t Tos;
  uint8_t Flags;
  uint8_t OptionsSize;
  uint32_t OptionsData;  // a pointer on 32-bit Windows; never read
};

// Size of the buffer handed to the echo call: the reply header and room for the echoed data.
inline constexpr uint32_t kEchoReplyBufferSize = 280;

// ICMP_ECHO_REPLY of the 32-bit ABI followed by room for the echoed data, 280 bytes in all.
// Pointer members are kept as 32-bit words so the record has the same layout in every build.
struct IcmpEchoReply {
  uint32_t Address;
  uint32_t Status;
  uint32_t RoundTripTime;
  uint16_t DataSize;
  uint16_t Reserved;
  uint32_t Data;  // a pointer on 32-bit Windows; never read
  IpOptionInformation Options;
  uint8_t EchoedData[kEchoReplyBufferSize - 28];
};

static_assert(sizeof(IpOptionInformation) == 8);
static_assert(sizeof(IcmpEchoReply) == kEchoReplyBufferSize);
static_assert(offsetof(IcmpEchoReply, Status) == 4);
static_assert(offsetof(IcmpEchoReply, RoundTripTime) == 8);
static_assert(offsetof(IcmpEchoReply, DataSize) == 12);
static_assert(offsetof(IcmpEchoReply, Data) == 16);
static_assert(offsetof(IcmpEchoReply, Options) == 20);
static_assert(offsetof(IcmpEchoReply, EchoedData) == 28);

}  // namespace corvane
