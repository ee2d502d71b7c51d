// The IP helper's functions, bound at their first call (late_bound_win.h). Apart from the
// other late-bound functions because its header brings the system's dial-up declarations along.
#pragma once

#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

namespace corvane::late {

DWORD GetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size);
DWORD CreateIpForwardEntry(PMIB_IPFORWARDROW row);
DWORD DeleteIpForwardEntry(PMIB_IPFORWARDROW row);
DWORD GetIpForwardTable(PMIB_IPFORWARDTABLE table, PULONG size, BOOL order);
HANDLE IcmpCreateFile();
BOOL IcmpCloseHandle(HANDLE handle);
DWORD IcmpSendEcho(HANDLE handle, IPAddr destination, LPVOID data, WORD size, PIP_OPTION_INFORMATION options,
                   LPVOID reply, DWORD reply_size, DWORD timeout);

}  // namespace corvane::late
