#include "system/config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ansi.h"
#include "utf16_bytes.h"

namespace corvane {
namespace {

TEST(Configuration, DefaultsAreReservedNamesAndDocumentationAddresses) {
  const Configuration c = DefaultConfiguration();
  for (const std::string* host : {&c.ACCOUNT_SERVER, &c.BACKUP_SERVER, &c.WEB_SITE, &c.PORT_CHECK_SITE}) {
    ASSERT_GE(host->size(), 8u);
    EXPECT_EQ(host->substr(host->size() - 8), ".example") << *host;
  }
  EXPECT_EQ(c.FREE_USER, "mowl");
  // Credentials are never built in.
  EXPECT_EQ(c.FREE_PASSWORD, "");
  EXPECT_EQ(c.SUBSTITUTE_USER, "");
  EXPECT_EQ(c.SUBSTITUTE_PASSWORD, "");
  EXPECT_EQ(c.PASSWORD_PREFIX, "");
  for (const std::string& a : c.BUILTIN_SERVERS.unicom) EXPECT_EQ(a.rfind("192.0.2.", 0), 0u) << a;
  for (const std::string& a : c.BUILTIN_SERVERS.telecom) EXPECT_EQ(a.rfind("198.51.100.", 0), 0u) << a;
}

TEST(Configuration, DefaultProbeSitesAreRealSitesNotPlaceholders) {
  // With placeholders the line self-check shows four time-outs out of the box: every default is
  // a real host name with a public dotted IPv4 fallback, outside the documentation ranges.
  const Configuration c = DefaultConfiguration();
  for (const ProbeSite& s : c.PROBE_SITES) {
    EXPECT_EQ(s.host.find(".example"), std::string::npos) << s.host;
    EXPECT_EQ(s.host.rfind("www.", 0), 0u) << s.host;
    unsigned a = 0, b = 0, c3 = 0, d = 0;
    char tail = 0;
    ASSERT_EQ(std::sscanf(s.fallbackAddress.c_str(), "%u.%u.%u.%u%c", &a, &b, &c3, &d, &tail), 4)
        << s.fallbackAddress;
    EXPECT_TRUE(a > 0 && a < 224 && a != 127 && a != 10 && b < 256 && c3 < 256 && d < 256) << s.fallbackAddress;
    for (const char* documentation : {"192.0.2.", "198.51.100.", "203.0.113."}) {
      EXPECT_NE(s.fallbackAddress.rfind(documentation, 0), 0u) << s.fallbackAddress;
    }
  }
}

TEST(Configuration, ReadsEveryKey) {
  const Configuration c = ParseConfiguration(
      "[service]\n"
      "ACCOUNT_SERVER=127.0.0.5\n"
      "BACKUP_SERVER=127.0.0.6\n"
      "WEB_SITE=127.0.0.7\n"
      "PORT_CHECK_SITE=127.0.0.8\n"
      "[accounts]\n"
      "FREE_USER=guest\n"
      "FREE_PASSWORD=fp\n"
      "SUBSTITUTE_USER=su\n"
      "SUBSTITUTE_PASSWORD=sp\n"
      "PASSWORD_PREFIX=abc\n"
      "[BUILTIN_SERVERS]\n"
      "UNICOM1=127.0.1.1\n"
      "UNICOM8=127.0.1.8\n"
      "TELECOM1=127.0.2.1\n"
      "TELECOM8=127.0.2.8\n"
      "[PROBE_SITES]\n"
      "SITE1=one.test, 127.0.3.1\n"
      "SITE4=four.test,127.0.3.4\n");
  EXPECT_EQ(c.ACCOUNT_SERVER, "127.0.0.5");
  EXPECT_EQ(c.BACKUP_SERVER, "127.0.0.6");
  EXPECT_EQ(c.WEB_SITE, "127.0.0.7");
  EXPECT_EQ(c.PORT_CHECK_SITE, "127.0.0.8");
  EXPECT_EQ(c.FREE_USER, "guest");
  EXPECT_EQ(c.FREE_PASSWORD, "fp");
  EXPECT_EQ(c.SUBSTITUTE_USER, "su");
  EXPECT_EQ(c.SUBSTITUTE_PASSWORD, "sp");
  EXPECT_EQ(c.PASSWORD_PREFIX, "abc");
  EXPECT_EQ(c.BUILTIN_SERVERS.unicom[0], "127.0.1.1");
  EXPECT_EQ(c.BUILTIN_SERVERS.unicom[7], "127.0.1.8");
  EXPECT_EQ(c.BUILTIN_SERVERS.telecom[0], "127.0.2.1");
  EXPECT_EQ(c.BUILTIN_SERVERS.telecom[7], "127.0.2.8");
  EXPECT_EQ(c.PROBE_SITES[0].host, "one.test");
  EXPECT_EQ(c.PROBE_SITES[0].fallbackAddress, "127.0.3.1");
  EXPECT_EQ(c.PROBE_SITES[3].host, "four.test");
  EXPECT_EQ(c.PROBE_SITES[3].fallbackAddress, "127.0.3.4");
  // Keys not given keep their defaults.
  const Configuration d = DefaultConfiguration();
  EXPECT_EQ(c.BUILTIN_SERVERS.unicom[1], d.BUILTIN_SERVERS.unicom[1]);
  EXPECT_EQ(c.PROBE_SITES[1].host, d.PROBE_SITES[1].host);
}

TEST(Configuration, MissingKeysKeepDefaults) {
  const Configuration d = DefaultConfiguration();
  for (const char* text : {"", "\n\n", "; only a comment\n", "[service]\n", "[accounts]\nFREE_USER=\n",
                           "ACCOUNT_SERVER=outside.section\n", "[service]\nNO_SUCH_KEY=x\n",
                           "[accounts]\nACCOUNT_SERVER=wrong.section\n", "[service]\nACCOUNT_SERVER\n"}) {
    const Configuration c = ParseConfiguration(text);
    EXPECT_EQ(c.ACCOUNT_SERVER, d.ACCOUNT_SERVER) << text;
    EXPECT_EQ(c.FREE_USER, "mowl") << text;
  }
}

struct BlankCase {
  const char* line;
  const char* expected;
};

TEST(Configuration, BlanksQuotesAndCase) {
  const BlankCase cases[] = {
      {"FREE_PASSWORD=  p w  ", "p w"},
      {"\tFREE_PASSWORD\t=\tpw\t", "pw"},
      {"free_password = pw", "pw"},
      {"FREE_PASSWORD = \"  pw  \"", "  pw  "},
      {"FREE_PASSWORD = a=b;c#d", "a=b;c#d"},
      {"FREE_PASSWORD = pw\r", "pw"},
      {"FREE_PASSWORD = \"\"", ""},
      {"FREE_PASSWORD =    ", ""},
  };
  for (const BlankCase& k : cases) {
    const Configuration c = ParseConfiguration(std::string("[ Accounts ]\r\n") + k.line + "\r\n");
    EXPECT_EQ(c.FREE_PASSWORD, k.expected) << k.line;
  }
}

TEST(Configuration, EmptyValueKeepsTheDefaultAndLastKeyWins) {
  const Configuration c = ParseConfiguration(
      "[service]\nACCOUNT_SERVER=first\nACCOUNT_SERVER=second\nWEB_SITE=\n"
      "[PROBE_SITES]\nSITE2=, 127.0.0.9\nSITE3=only.host\n");
  const Configuration d = DefaultConfiguration();
  EXPECT_EQ(c.ACCOUNT_SERVER, "second");
  EXPECT_EQ(c.WEB_SITE, d.WEB_SITE);
  EXPECT_EQ(c.PROBE_SITES[1].host, d.PROBE_SITES[1].host);
  EXPECT_EQ(c.PROBE_SITES[1].fallbackAddress, "127.0.0.9");
  EXPECT_EQ(c.PROBE_SITES[2].host, "only.host");
  EXPECT_EQ(c.PROBE_SITES[2].fallbackAddress, d.PROBE_SITES[2].fallbackAddress);
}

TEST(Configuration, IndexesOutsideTheListsAreIgnored) {
  const Configuration c = ParseConfiguration("[BUILTIN_SERVERS]\nUNICOM0=x\nUNICOM9=x\nUNICOM=x\nTELECOM10=x\n");
  const Configuration d = DefaultConfiguration();
  EXPECT_EQ(c.BUILTIN_SERVERS.unicom, d.BUILTIN_SERVERS.unicom);
  EXPECT_EQ(c.BUILTIN_SERVERS.telecom, d.BUILTIN_SERVERS.telecom);
}

TEST(Configuration, ChineseNamesInTheAnsiCodePage) {
  const std::string file = ToAnsi("[accounts]\nFREE_USER = 免费用户\nSUBSTITUTE_USER=替代\n");
  ASSERT_EQ(file.find("免费"), std::string::npos);  // really GBK bytes, not UTF-8
  const Configuration c = ParseConfiguration(DecodeConfigurationFile(file));
  EXPECT_EQ(c.FREE_USER, "免费用户");
  EXPECT_EQ(c.SUBSTITUTE_USER, "替代");
}

TEST(Configuration, Utf8FileWithByteOrderMark) {
  const Configuration c =
      ParseConfiguration(DecodeConfigurationFile("\xEF\xBB\xBF[accounts]\nFREE_USER=免费用户\n"));
  EXPECT_EQ(c.FREE_USER, "免费用户");
  // The mark may also reach the parser itself.
  EXPECT_EQ(ParseConfiguration("\xEF\xBB\xBF[accounts]\nFREE_USER=x\n").FREE_USER, "x");
}

using testing::Utf16Bytes;

// Notepad's four ways of saving one file: every key is read from each, the byte-order mark tells
// the Unicode ones apart, and a file without a mark is ANSI.
TEST(Configuration, FileInEveryEncodingNotepadSaves) {
  const std::u16string unicode =
      u"\uFEFF[service]\r\nACCOUNT_SERVER = 127.0.0.7\r\n[accounts]\r\nFREE_USER = 免费用户\r\n"
      u"SUBSTITUTE_PASSWORD = 密码\U0001D11E\r\n[PROBE_SITES]\r\nSITE2 = 网站.example, 192.0.2.9\r\n";
  const std::string utf8Text =
      "[service]\r\nACCOUNT_SERVER = 127.0.0.7\r\n[accounts]\r\nFREE_USER = 免费用户\r\n"
      "SUBSTITUTE_PASSWORD = 密码\U0001D11E\r\n[PROBE_SITES]\r\nSITE2 = 网站.example, 192.0.2.9\r\n";
  const struct {
    const char* label;
    std::string bytes;
    std::string password;  // the code page has no musical sign: the ANSI file goes without it
  } cases[] = {
      {"UTF-16 little endian", Utf16Bytes(unicode, false), "密码\U0001D11E"},
      {"UTF-16 big endian", Utf16Bytes(unicode, true), "密码\U0001D11E"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8Text, "密码\U0001D11E"},
      {"ANSI", ToAnsi(std::string(utf8Text).erase(utf8Text.find("\U0001D11E"), 4)), "密码"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const Configuration config = ParseConfiguration(DecodeConfigurationFile(c.bytes));
    EXPECT_EQ(config.ACCOUNT_SERVER, "127.0.0.7");
    EXPECT_EQ(config.FREE_USER, "免费用户");
    EXPECT_EQ(config.SUBSTITUTE_PASSWORD, c.password);
    EXPECT_EQ(config.PROBE_SITES[1].host, "网站.example");
    EXPECT_EQ(config.PROBE_SITES[1].fallbackAddress, "192.0.2.9");
  }
}

// A damaged Unicode file still gives what can be read: a unit without its partner becomes the
// replacement character, a last odd byte is dropped, and the other keys are read.
TEST(Configuration, DamagedUtf16FileKeepsTheReadableKeys) {
  const std::u16string text = u"\uFEFF[accounts]\r\nFREE_USER = a\xD800" u"b\r\nFREE_PASSWORD = \xDC00pw\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    const Configuration c = ParseConfiguration(DecodeConfigurationFile(Utf16Bytes(text, bigEndian) + "x"));
    EXPECT_EQ(c.FREE_USER, "a\uFFFDb");
    EXPECT_EQ(c.FREE_PASSWORD, "\uFFFDpw");
  }
  // Only the mark: no key at all.
  EXPECT_EQ(ParseConfiguration(DecodeConfigurationFile("\xFF\xFE")).FREE_USER, "mowl");
}

class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("corvane_config_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ConfigurationFile, MissingFileGivesDefaults) {
  const Configuration c = LoadConfigurationFile(dir_ / "absent.ini");
  EXPECT_EQ(c.ACCOUNT_SERVER, DefaultConfiguration().ACCOUNT_SERVER);
  EXPECT_EQ(c.FREE_USER, "mowl");
}

TEST_F(ConfigurationFile, ReadsTheFile) {
  const std::filesystem::path p = dir_ / "corvane.ini";
  {
    std::ofstream out(p, std::ios::binary);
    out << ToAnsi("[service]\r\nACCOUNT_SERVER=127.0.0.9\r\n[accounts]\r\nFREE_PASSWORD=密码\r\n");
  }
  const Configuration c = LoadConfigurationFile(p);
  EXPECT_EQ(c.ACCOUNT_SERVER, "127.0.0.9");
  EXPECT_EQ(c.FREE_PASSWORD, "密码");
}

TEST_F(ConfigurationFile, TheSampleFileGivesTheDefaults) {
  // The shipped sample documents the defaults, so reading it must give exactly them.
  const Configuration c = LoadConfigurationFile(std::filesystem::path(CORVANE_SOURCE_DIR) / "app/corvane.sample.ini");
  const Configuration d = DefaultConfiguration();
  EXPECT_EQ(c.ACCOUNT_SERVER, d.ACCOUNT_SERVER);
  EXPECT_EQ(c.BACKUP_SERVER, d.BACKUP_SERVER);
  EXPECT_EQ(c.WEB_SITE, d.WEB_SITE);
  EXPECT_EQ(c.PORT_CHECK_SITE, d.PORT_CHECK_SITE);
  EXPECT_EQ(c.FREE_USER, d.FREE_USER);
  EXPECT_EQ(c.BUILTIN_SERVERS.unicom, d.BUILTIN_SERVERS.unicom);
  EXPECT_EQ(c.BUILTIN_SERVERS.telecom, d.BUILTIN_SERVERS.telecom);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(c.PROBE_SITES[i].host, d.PROBE_SITES[i].host);
    EXPECT_EQ(c.PROBE_SITES[i].fallbackAddress, d.PROBE_SITES[i].fallbackAddress);
  }
}

TEST(Configuration, SetConfigReplacesTheProcessWideValues) {
  const Configuration saved = Config();
  Configuration c = DefaultConfiguration();
  c.FREE_USER = "other";
  SetConfig(c);
  EXPECT_EQ(Config().FREE_USER, "other");
  SetConfig(saved);
  EXPECT_EQ(Config().FREE_USER, saved.FREE_USER);
}

}  // namespace
}  // namespace corvane
