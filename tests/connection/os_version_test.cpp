#include "connection/get_os_version.h"

#include <gtest/gtest.h>

#include <cstring>

#include "connection/session_context.h"

namespace corvane {
namespace {

struct VersionCase {
  uint32_t platform, major, minor;
  std::optional<int32_t> code;
};

TEST(OsVersionCode, Table) {
  const VersionCase cases[] = {
      {1, 4, 10, -1}, {1, 4, 90, -1}, {2, 3, 51, -1}, {2, 4, 0, -1},      {2, 5, 0, 0},
      {2, 5, 1, 1},   {2, 5, 2, 2},   {2, 5, 3, {}},  {2, 6, 0, 3},       {2, 6, 1, 3},
      {2, 6, 2, {}},  {2, 6, 3, {}},  {2, 10, 0, {}}, {2, 2, 0, {}},      {0, 0, 0, 3},
      {3, 5, 1, 3},   {0, 6, 2, 3},
  };
  for (const VersionCase& c : cases) {
    EXPECT_EQ(GetOSVersion::OsVersionCode(c.platform, c.major, c.minor), c.code)
        << c.platform << " " << c.major << "." << c.minor;
  }
}

TEST(StoreOSVersionCode, KeepsTheLastCodeWhereNoneApplies) {
  OSVERSIONINFOEX info;
  std::memset(&info, 0, sizeof info);
  info.dwPlatformId = 2;
  info.dwMajorVersion = 6;
  info.dwMinorVersion = 2;
  Session().intOSVersion = 0;
  EXPECT_EQ(GetOSVersion::StoreOSVersionCode(info), 0);  // first call under Windows 8
  info.dwMinorVersion = 1;
  EXPECT_EQ(GetOSVersion::StoreOSVersionCode(info), 3);
  EXPECT_EQ(Session().intOSVersion, 3);
  info.dwMinorVersion = 2;
  EXPECT_EQ(GetOSVersion::StoreOSVersionCode(info), 3);
  std::memset(&info, 0, sizeof info);  // a version call that failed
  Session().intOSVersion = 1;
  EXPECT_EQ(GetOSVersion::StoreOSVersionCode(info), 3);
  Session().intOSVersion = 0;
}

}  // namespace
}  // namespace corvane
