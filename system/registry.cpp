#include "system/registry.h"

#include <array>
#include <cstring>
#include <utility>

#include "base/ansi.h"

namespace corvane::Registry {

namespace {

struct RootName {
  std::string_view name;
  RegKey handle;
};

constexpr RootName kRoots[] = {
    {"HKEY_CLASSES_ROOT", 0x80000000u},     {"HKEY_CURRENT_USER", 0x80000001u},
    {"HKEY_LOCAL_MACHINE", 0x80000002u},    {"HKEY_USERS", 0x80000003u},
    {"HKEY_PERFORMANCE_DATA", 0x80000004u}, {"HKEY_CURRENT_CONFIG", 0x80000005u},
    {"HKEY_DYN_DATA", 0x80000006u},
};

// A key this module opened; closed through the same registry when it goes.
class OpenedKey {
 public:
  explicit OpenedKey(RegistryApi& api) : api_(api) {}
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;
  ~OpenedKey() {
    if (open_) (void)api_.CloseKey(key_);
  }
  [[nodiscard]] bool Open(RegKey root, const std::string& subKey, std::uint32_t access) {
    open_ = api_.OpenKey(root, subKey, access, &key_) == kErrorSuccess;
    return open_;
  }
  [[nodiscard]] bool Create(RegKey root, const std::string& subKey) {
    open_ = api_.CreateKey(root, subKey, &key_) == kErrorSuccess;
    return open_;
  }
  [[nodiscard]] RegKey get() const { return key_; }

 private:
  RegistryApi& api_;
  RegKey key_ = 0;
  bool open_ = false;
};

// The checked path with its sub-key in the ANSI code page, or nothing when the operation must
// stop (after the message for a malformed path).
struct Target {
  RegKey root;
  std::string subKey;
};

std::optional<Target> Resolve(RegistryApi& api, std::string_view path) {
  const KeyPath k = SplitKeyPath(path);
  if (!k.wellFormed) {
    api.ShowMessage(IncorrectFormatMessage(path));
    return std::nullopt;
  }
  if (k.root == 0) return std::nullopt;
  return Target{k.root, ToAnsi(k.subKey)};
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

void Write(RegistryApi& api, std::string_view path, std::string_view name, std::uint32_t type,
           const std::string& bytes) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return;
  OpenedKey key(api);
  if (!key.Open(t->root, t->subKey, kKeyWrite)) return;
  (void)api.SetValue(key.get(), ToAnsi(name), type, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<std::uint32_t>(bytes.size()));
}

// Reads a value of any type and size: first its size with a one-byte buffer, then all of it.
std::optional<RawValue> ReadRawAt(RegistryApi& api, const Target& t, const std::string& ansiName) {
  OpenedKey key(api);
  if (!key.Open(t.root, t.subKey, kKeyRead)) return std::nullopt;
  unsigned char probe[1] = {};
  std::uint32_t size = 1;
  RawValue v;
  long rc = api.QueryValue(key.get(), ansiName, &v.type, probe, &size);
  if (rc != kErrorSuccess && rc != kErrorMoreData) return std::nullopt;
  v.bytes.assign(size, '\0');
  std::uint32_t got = size;
  rc = api.QueryValue(key.get(), ansiName, &v.type, reinterpret_cast<unsigned char*>(v.bytes.data()), &got);
  if (rc != kErrorSuccess || got > size) return std::nullopt;
  v.bytes.resize(got);
  return v;
}

}  // namespace

RegKey RootKeyFromName(std::string_view rootName) {
  for (const RootName& r : kRoots)
    if (r.name == rootName) return r.handle;
  return 0;
}

KeyPath SplitKeyPath(std::string_view path) {
  KeyPath k;
  if (path.empty() || path.back() == '\\' || path.substr(0, 5) != "HKEY_") return k;
  k.wellFormed = true;
  const size_t slash = path.find('\\');
  const std::string_view root = path.substr(0, slash);
  if (slash != std::string_view::npos) k.subKey = std::string(path.substr(slash + 1));
  k.root = RootKeyFromName(root);
  return k;
}

std::string IncorrectFormatMessage(std::string_view path) {
  return std::string("Incorrect Format:") + "\n\n" + std::string(path);
}

RegistryResult CreateKey(RegistryApi& api, std::string_view path) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return {};
  OpenedKey key(api);
  (void)key.Create(t->root, t->subKey);
  return {};
}

RegistryResult SetDWordValue(RegistryApi& api, std::string_view path, std::string_view name, std::int32_t value) {
  const std::uint32_t u = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                         static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 24) & 0xFF)};
  Write(api, path, name, kRegDword, std::string(bytes, 4));
  return {};
}

RegistryResult GetDWordValue(RegistryApi& api, std::string_view path, std::string_view name) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return {};
  std::array<unsigned char, 4> buf = {};
  std::uint32_t size = 4;
  std::uint32_t type = kRegNone;
  long rc;
  {
    OpenedKey key(api);
    if (!key.Open(t->root, t->subKey, kKeyRead)) return RegistryErrorResult();
    rc = api.QueryValue(key.get(), ToAnsi(name), &type, buf.data(), &size);
  }
  // Only a whole DWORD is a number: a value of another type or size would be garbage.
  if (rc != kErrorSuccess || type != kRegDword || size != 4) return RegistryErrorResult();
  const std::uint32_t u = static_cast<std::uint32_t>(buf[0]) | (static_cast<std::uint32_t>(buf[1]) << 8) |
                          (static_cast<std::uint32_t>(buf[2]) << 16) | (static_cast<std::uint32_t>(buf[3]) << 24);
  return static_cast<std::int32_t>(u);
}

RegistryResult SetStringValue(RegistryApi& api, std::string_view path, std::string_view name, std::string_view text) {
  std::string bytes = ToAnsi(text);
  bytes.push_back('\0');
  Write(api, path, name, kRegSz, bytes);
  return {};
}

RegistryResult GetStringValue(RegistryApi& api, std::string_view path, std::string_view name) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return {};
  // One byte more than Windows is told, so the text always ends in a NUL.
  std::array<unsigned char, kStringBufferSize + 1> buf = {};
  std::uint32_t size = kStringBufferSize;
  std::uint32_t type = kRegNone;
  long rc;
  {
    OpenedKey key(api);
    if (!key.Open(t->root, t->subKey, kKeyRead)) return RegistryErrorResult();
    rc = api.QueryValue(key.get(), ToAnsi(name), &type, buf.data(), &size);
  }
  if (rc != kErrorSuccess || (type != kRegSz && type != kRegExpandSz)) return RegistryErrorResult();
  if (size > kStringBufferSize) size = kStringBufferSize;
  buf[size] = 0;
  const std::string_view ansi(reinterpret_cast<const char*>(buf.data()), std::strlen(reinterpret_cast<const char*>(buf.data())));
  return std::string(TrimSpaces(FromAnsi(ansi)));
}

RegistryResult DeleteKey(RegistryApi& api, std::string_view path) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t || t->subKey.empty()) return {};
  // The key named by the path goes: open its parent and delete it there by its last name.
  const size_t slash = t->subKey.rfind('\\');
  const std::string parent = slash == std::string::npos ? std::string() : t->subKey.substr(0, slash);
  const std::string leaf = slash == std::string::npos ? t->subKey : t->subKey.substr(slash + 1);
  OpenedKey key(api);
  if (!key.Open(t->root, parent, kKeyWrite)) return {};
  (void)api.DeleteKey(key.get(), leaf);
  return {};
}

RegistryResult SetBinaryValue(RegistryApi& api, std::string_view path, std::string_view name, std::string_view text) {
  Write(api, path, name, kRegBinary, ToAnsi(text));
  return {};
}

RegistryResult GetBinaryValue(RegistryApi& api, std::string_view path, std::string_view name) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return {};
  const std::optional<RawValue> v = ReadRawAt(api, *t, ToAnsi(name));
  if (!v) return RegistryErrorResult();
  return FromAnsi(v->bytes);
}

std::optional<RawValue> ReadRawValue(RegistryApi& api, std::string_view path, std::string_view name) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return std::nullopt;
  return ReadRawAt(api, *t, ToAnsi(name));
}

bool WriteRawValue(RegistryApi& api, std::string_view path, std::string_view name, const RawValue& value) {
  const std::optional<Target> t = Resolve(api, path);
  if (!t) return false;
  OpenedKey key(api);
  if (!key.Open(t->root, t->subKey, kKeyWrite)) return false;
  return api.SetValue(key.get(), ToAnsi(name), value.type, reinterpret_cast<const unsigned char*>(value.bytes.data()),
                      static_cast<std::uint32_t>(value.bytes.size())) == kErrorSuccess;
}

std::string RegistryErrorText(long code) {
  switch (code) {
    case 2:
    case 1010:
      return "Bad Key Name";
    case 4:
    case 1012:
      return "Can't Read Key";
    case 5:
      return "Access to this key is denied";
    case 8:
    case 14:
      return "Out of memory";
    case 87:
      return "Invalid Parameter";
    case 234:
      return "There is more data than the buffer has been allocated to hold.";
    case 1009:
    case 1015:
      return "The Registry Database is corrupt!";
    case 1011:
      return "Can't Open Key";
    case 1013:
      return "Can't Write Key";
    default:
      return "Undefined Error Code: " + std::to_string(code);
  }
}

}  // namespace corvane::Registry
