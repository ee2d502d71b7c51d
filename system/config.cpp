#include "system/config.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "base/ansi.h"
#include "base/text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace corvane {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// What Notepad's "Unicode" and "Unicode big endian" put first: U+FEFF in UTF-16.
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value without its surrounding blanks and, when it has them, one pair of double quotes.
std::string_view UnquoteValue(std::string_view v) {
  v = TrimBlanks(v);
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  return v;
}

struct Key {
  std::string_view section;
  std::string_view name;
  std::string* target;
};

// "host, address": the part before the first comma is the host, the rest the address.
void SetProbeSite(ProbeSite& site, std::string_view value) {
  const size_t comma = value.find(',');
  const std::string_view host = UnquoteValue(value.substr(0, comma));
  const std::string_view address =
      comma == std::string_view::npos ? std::string_view() : UnquoteValue(value.substr(comma + 1));
  if (!host.empty()) site.host = std::string(host);
  if (!address.empty()) site.fallbackAddress = std::string(address);
}

// head, the number in decimal, tail.
std::string Joined(std::string_view head, size_t number, std::string_view tail) {
  std::string s(head);
  s.append(std::to_string(number));
  s.append(tail);
  return s;
}

// The index 0..count-1 when `name` is `prefix` followed by 1..count, else -1.
int IndexedName(std::string_view name, std::string_view prefix, int count) {
  for (int i = 0; i < count; ++i)
    if (EqualsNoCase(name, Joined(prefix, static_cast<size_t>(i) + 1, ""))) return i;
  return -1;
}

using NativePath = std::filesystem::path::string_type;

// "corvane.ini" in the program's folder; empty when the program's path cannot be had.
NativePath ProgramConfigurationPath() {
#ifdef _WIN32
  wchar_t buf[MAX_PATH + 1] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return {};
  buf[n] = L'\0';
  std::wstring file(buf);
  file.erase(file.find_last_of(L"\\/") + 1);  // the folder with its separator (none: the current one)
  for (const char c : std::string_view(kConfigFileName)) file += static_cast<wchar_t>(c);
  return file;
#else
  return {};
#endif
}

// The program reads the file beside it on the first use; natively there is no such file.
Configuration& Storage() {
  static Configuration config = [] {
    const NativePath file = ProgramConfigurationPath();
    return file.empty() ? DefaultConfiguration() : LoadConfigurationFileAt(file);
  }();
  return config;
}

}  // namespace

Configuration DefaultConfiguration() {
  Configuration c;
  c.ACCOUNT_SERVER = "account.corvane.example";
  c.BACKUP_SERVER = "backup.corvane.example";
  c.WEB_SITE = "www.corvane.example";
  c.PORT_CHECK_SITE = "check.corvane.example";
  c.FREE_USER = "mowl";
  // The credentials have no built-in value.
  for (size_t i = 0; i < 8; ++i) {
    c.BUILTIN_SERVERS.unicom[i] = Joined("192.0.2.", 11 + i, "");
    c.BUILTIN_SERVERS.telecom[i] = Joined("198.51.100.", 11 + i, "");
  }
  // Four sites that every carrier in mainland China reaches. Each fallback is a fixed address of
  // the same company (its public name server) that answers the echo when the name does not
  // resolve.
  c.PROBE_SITES = {{{"www.baidu.com", "180.76.76.76"},
                    {"www.qq.com", "119.29.29.29"},
                    {"www.taobao.com", "223.5.5.5"},
                    {"www.114dns.com", "114.114.114.114"}}};
  return c;
}

Configuration ParseConfiguration(std::string_view text) {
  Configuration c = DefaultConfiguration();
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

  const Key scalars[] = {
      {"service", "ACCOUNT_SERVER", &c.ACCOUNT_SERVER},
      {"service", "BACKUP_SERVER", &c.BACKUP_SERVER},
      {"service", "WEB_SITE", &c.WEB_SITE},
      {"service", "PORT_CHECK_SITE", &c.PORT_CHECK_SITE},
      {"accounts", "FREE_USER", &c.FREE_USER},
      {"accounts", "FREE_PASSWORD", &c.FREE_PASSWORD},
      {"accounts", "SUBSTITUTE_USER", &c.SUBSTITUTE_USER},
      {"accounts", "SUBSTITUTE_PASSWORD", &c.SUBSTITUTE_PASSWORD},
      {"accounts", "PASSWORD_PREFIX", &c.PASSWORD_PREFIX},
  };

  std::string section;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    std::string_view line = TrimBlanks(text.substr(0, eol));
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      section = std::string(TrimBlanks(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view raw = line.substr(eq + 1);
    const std::string_view value = UnquoteValue(raw);

    if (EqualsNoCase(section, "PROBE_SITES")) {
      const int site = IndexedName(name, "SITE", 4);
      if (site >= 0) SetProbeSite(c.PROBE_SITES[static_cast<size_t>(site)], raw);
      continue;
    }
    if (value.empty()) continue;
    if (EqualsNoCase(section, "BUILTIN_SERVERS")) {
      const int unicom = IndexedName(name, "UNICOM", 8);
      const int telecom = IndexedName(name, "TELECOM", 8);
      if (unicom >= 0) c.BUILTIN_SERVERS.unicom[static_cast<size_t>(unicom)] = std::string(value);
      if (telecom >= 0) c.BUILTIN_SERVERS.telecom[static_cast<size_t>(telecom)] = std::string(value);
      continue;
    }
    for (const Key& k : scalars)
      if (EqualsNoCase(section, k.section) && EqualsNoCase(name, k.name)) *k.target = std::string(value);
  }
  return c;
}

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-16 bytes after their mark to UTF-8. A surrogate without its partner becomes U+FFFD; a last
// odd byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  const size_t units = bytes.size() / 2;
  const auto unit = [&](size_t i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  for (size_t i = 0; i < units; ++i) {
    const char32_t u = unit(i);
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
      ++i;
    } else if (u >= 0xD800 && u < 0xE000) {
      AppendUtf8(out, 0xFFFD);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

}  // namespace

std::string DecodeConfigurationFile(std::string_view bytes) {
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) return std::string(bytes.substr(kUtf8Bom.size()));
  if (bytes.substr(0, kUtf16LeBom.size()) == kUtf16LeBom) return Utf16ToUtf8(bytes.substr(kUtf16LeBom.size()), false);
  if (bytes.substr(0, kUtf16BeBom.size()) == kUtf16BeBom) return Utf16ToUtf8(bytes.substr(kUtf16BeBom.size()), true);
  // Split into lines and values after the conversion: a character cut before a line end must not
  // take the line end with it.
  return FromAnsiKeepingSeparators(bytes);
}

namespace {

// The file's bytes; none when it cannot be opened. Plain stdio: the program needs no streams.
std::optional<std::string> ReadWholeFile(const NativePath& path) {
#ifdef _WIN32
  std::FILE* f = ::_wfopen(path.c_str(), L"rb");
#else
  std::FILE* f = std::fopen(path.c_str(), "rb");
#endif
  if (f == nullptr) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
  std::fclose(f);
  return bytes;
}

}  // namespace

Configuration LoadConfigurationFileAt(const NativePath& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return DefaultConfiguration();
  return ParseConfiguration(DecodeConfigurationFile(*bytes));
}

const Configuration& Config() { return Storage(); }

void SetConfig(Configuration config) { Storage() = std::move(config); }

bool LoadProgramConfiguration() {
  const NativePath file = ProgramConfigurationPath();
  if (file.empty()) return false;
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return false;
  SetConfig(ParseConfiguration(DecodeConfigurationFile(*bytes)));
  return true;
}

}  // namespace corvane
