// The configuration file read with the system's own code page (936).
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/ansi.h"
#include "system/config.h"
#include "utf16_bytes.h"

namespace corvane {
namespace {

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t tmp[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH, tmp);
    tmp[n < MAX_PATH ? n : MAX_PATH] = L'\0';
    dir_ = std::filesystem::path(tmp) / (L"corvane_config_" + std::to_wstring(GetCurrentProcessId()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& bytes) {
    std::ofstream out(dir_ / kConfigFileName, std::ios::binary);
    out << bytes;
  }
  std::filesystem::path dir_;
};

TEST_F(ConfigFile, AnsiFileWithChineseNames) {
  Write(ToAnsi("[accounts]\r\nFREE_USER = 免费用户\r\nFREE_PASSWORD = 密码\r\n[service]\r\nACCOUNT_SERVER=127.0.0.3\r\n"));
  const Configuration c = LoadConfigurationFile(dir_ / kConfigFileName);
  EXPECT_EQ(c.FREE_USER, "免费用户");
  EXPECT_EQ(c.FREE_PASSWORD, "密码");
  EXPECT_EQ(c.ACCOUNT_SERVER, "127.0.0.3");
}

TEST_F(ConfigFile, Utf8FileWithItsMark) {
  Write("\xEF\xBB\xBF[accounts]\nFREE_USER = 免费用户\n");
  EXPECT_EQ(LoadConfigurationFile(dir_ / kConfigFileName).FREE_USER, "免费用户");
}

// A value cut in the middle of a double-byte character, as an editor that cuts at a byte count
// leaves it: the broken byte becomes the code page's stand-in character, and the separator after
// it (a line end, the comma of a probe site) still separates.
TEST_F(ConfigFile, BrokenDoubleByteCharacterKeepsTheSeparatorAfterIt) {
  const std::string broken = FromAnsi("\xC1");  // what the platform makes of a lone lead byte
  const struct {
    const char* label;
    std::string bytes;
    std::string user, password, site, address;
  } cases[] = {
      {"before CR LF", "[accounts]\r\nFREE_USER=mowl\xC1\r\nFREE_PASSWORD=pw\r\n", "mowl" + broken, "pw",
       "www.baidu.com", "180.76.76.76"},
      {"before LF", "[accounts]\nFREE_USER=mowl\xC1\nFREE_PASSWORD=pw\n", "mowl" + broken, "pw", "www.baidu.com",
       "180.76.76.76"},
      {"before the comma of a site", "[PROBE_SITES]\r\nSITE1 = " + ToAnsi("网站") + "\xC1, 192.0.2.5\r\n", "mowl", "",
       "网站" + broken, "192.0.2.5"},
      {"a whole character", ToAnsi("[accounts]\r\nFREE_USER=联通\r\nFREE_PASSWORD=密码\r\n"), "联通", "密码",
       "www.baidu.com", "180.76.76.76"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Write(c.bytes);
    const Configuration config = LoadConfigurationFile(dir_ / kConfigFileName);
    EXPECT_EQ(config.FREE_USER, c.user);
    EXPECT_EQ(config.FREE_PASSWORD, c.password);
    EXPECT_EQ(config.PROBE_SITES[0].host, c.site);
    EXPECT_EQ(config.PROBE_SITES[0].fallbackAddress, c.address);
  }
}

// Notepad's "Unicode" and "Unicode big endian": UTF-16 with its byte-order mark.
TEST_F(ConfigFile, UnicodeFileInBothByteOrders) {
  const std::u16string text = u"\uFEFF[service]\r\nACCOUNT_SERVER = 127.0.0.6\r\n[accounts]\r\nFREE_USER = 免费用户\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    Write(testing::Utf16Bytes(text, bigEndian));
    const Configuration c = LoadConfigurationFile(dir_ / kConfigFileName);
    EXPECT_EQ(c.ACCOUNT_SERVER, "127.0.0.6");
    EXPECT_EQ(c.FREE_USER, "免费用户");
  }
}

TEST_F(ConfigFile, MissingFileGivesDefaults) {
  const Configuration c = LoadConfigurationFile(dir_ / "absent.ini");
  EXPECT_EQ(c.FREE_USER, "mowl");
  EXPECT_EQ(c.ACCOUNT_SERVER, DefaultConfiguration().ACCOUNT_SERVER);
}

TEST(ProgramConfiguration, ReadFromTheProgramsFolder) {
  wchar_t buf[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  buf[n < MAX_PATH ? n : MAX_PATH] = L'\0';
  const std::filesystem::path ini = std::filesystem::path(buf).parent_path() / kConfigFileName;
  // A file someone left there is put back afterwards.
  const std::filesystem::path aside = ini.wstring() + L".saved-by-test";
  std::error_code ec;
  const bool had = std::filesystem::exists(ini, ec);
  if (had) std::filesystem::rename(ini, aside);
  const Configuration saved = Config();
  {
    std::ofstream out(ini, std::ios::binary);
    out << ToAnsi("[service]\r\nACCOUNT_SERVER = 127.0.0.4\r\n[accounts]\r\nSUBSTITUTE_USER = 替代\r\n");
  }
  EXPECT_TRUE(LoadProgramConfiguration());
  EXPECT_EQ(Config().ACCOUNT_SERVER, "127.0.0.4");
  EXPECT_EQ(Config().SUBSTITUTE_USER, "替代");
  std::filesystem::remove(ini, ec);
  EXPECT_FALSE(LoadProgramConfiguration());
  EXPECT_EQ(Config().ACCOUNT_SERVER, "127.0.0.4");  // left as it was
  SetConfig(saved);
  if (had) std::filesystem::rename(aside, ini);
}

}  // namespace
}  // namespace corvane
