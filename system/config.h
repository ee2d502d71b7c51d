// The client's configuration: the service's host names, the account credentials and the built-in
// server and probe addresses. One definition, read at start-up from "corvane.ini" beside the program.
//
// File format (a plain Windows INI file):
//
//   ; comment            # comment          (whole lines only: ';' or '#' inside a value is kept)
//   [service]
//   ACCOUNT_SERVER  = account.corvane.example
//   BACKUP_SERVER   = backup.corvane.example
//   WEB_SITE        = www.corvane.example
//   PORT_CHECK_SITE = check.corvane.example
//   [accounts]
//   FREE_USER           = mowl
//   FREE_PASSWORD       = ...
//   SUBSTITUTE_USER     = ...
//   SUBSTITUTE_PASSWORD = ...
//   PASSWORD_PREFIX     = ...
//   [BUILTIN_SERVERS]
//   UNICOM1 = 192.0.2.11        ... UNICOM8     (the lines "联通1号线路" to "联通8号线路")
//   TELECOM1 = 198.51.100.11    ... TELECOM8    (the lines "电信1号线路" to "电信8号线路")
//   [PROBE_SITES]
//   SITE1 = www.baidu.com, 180.76.76.76   ... SITE4   (host name, fallback IPv4 address)
//
// - Section and key names are compared without regard to case; blanks around names and values are
//   dropped; a value may be put in double quotes to keep blanks at its ends ("  x  ").
// - A key that is missing, or whose value is empty, keeps the built-in default. Unknown sections
//   and keys are ignored; when a key appears twice the last one counts.
// - The file is read in the system's ANSI code page (what Notepad saves as "ANSI"); a file that
//   starts with a byte-order mark is read as what the mark says: UTF-8, or UTF-16 in either byte
//   order (Notepad's "Unicode" and "Unicode big endian").
// - The credentials (FREE_PASSWORD, SUBSTITUTE_USER, SUBSTITUTE_PASSWORD, PASSWORD_PREFIX) have
//   no built-in value: they are empty unless the file gives them. Every other value has a default
//   under the reserved ".example" names and the documentation address ranges.
//
// app/corvane.sample.ini is a complete example (copied beside the program by the build).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace corvane {

inline constexpr std::string_view kConfigFileName = "corvane.ini";

// One of the four sites of the probe window.
struct ProbeSite {
  std::string host;             // host name to resolve
  std::string fallbackAddress;  // dotted IPv4 address measured when the name does not resolve
};

// The servers used when no server list was downloaded, each group in line order (line N at N-1).
struct BuiltinServerList {
  std::array<std::string, 8> unicom;   // "联通1号线路" .. "联通8号线路"
  std::array<std::string, 8> telecom;  // "电信1号线路" .. "电信8号线路"
};

// All texts are UTF-8.
struct Configuration {
  std::string ACCOUNT_SERVER;   // version query, server list (443); hours, notices, accounting (80)
  std::string BACKUP_SERVER;    // version query, server list and home page (99)
  std::string WEB_SITE;         // product web site: home page, "/help.asp", "/register.asp"
  std::string PORT_CHECK_SITE;  // host of "/89/port89.asp"
  std::string FREE_USER;        // user name of the shared free account
  std::string FREE_PASSWORD;    // its password; also the phone-book entry's stored credentials
  std::string SUBSTITUTE_USER;  // dial credentials when the account server did not answer
  std::string SUBSTITUTE_PASSWORD;
  std::string PASSWORD_PREFIX;  // put in front of the typed password in every own-account dial
  BuiltinServerList BUILTIN_SERVERS;
  std::array<ProbeSite, 4> PROBE_SITES;
};

// The built-in values: what a missing file or a missing key leaves.
[[nodiscard]] Configuration DefaultConfiguration();

// Reads INI text (already UTF-8) over the defaults.
[[nodiscard]] Configuration ParseConfiguration(std::string_view utf8Text);

// The bytes of a configuration file as UTF-8: after a UTF-8 byte-order mark as they stand, after
// a UTF-16 one (either byte order) converted from UTF-16, otherwise converted from the ANSI code
// page (FromAnsiKeepingSeparators: a character cut before a line end leaves the line end).
[[nodiscard]] std::string DecodeConfigurationFile(std::string_view bytes);

// Reads the file at `path` (the system's own form of the path: wide on Windows); a file that is
// missing or cannot be read gives the defaults. The program itself uses no std::filesystem.
[[nodiscard]] Configuration LoadConfigurationFileAt(const std::filesystem::path::string_type& path);
[[nodiscard]] inline Configuration LoadConfigurationFile(const std::filesystem::path& path) {
  return LoadConfigurationFileAt(path.native());
}

// The process-wide configuration. On Windows its first use reads "corvane.ini" from the program's
// folder (the defaults when there is none); natively it starts as the defaults. Tests install
// their own with SetConfig(). Set at start-up, read on the user-interface thread.
[[nodiscard]] const Configuration& Config();
void SetConfig(Configuration config);

// Reads "corvane.ini" from the program's folder again into Config(). Gives false when there is
// no such file (natively: always), and Config() is left as it was.
bool LoadProgramConfiguration();

}  // namespace corvane
