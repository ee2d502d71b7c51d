// An in-memory registry for tests: behaves like the Windows registry for the calls of RegistryApi
// (key and value names without regard to ASCII case, ERROR_MORE_DATA with the needed size, writes
// through a handle opened for reading refused) and records what the code under test did with it:
// the keys still open, the access masks asked for, the message boxes shown.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "system/registry_api.h"

namespace corvane::testing {

class MemoryRegistry : public RegistryApi {
 public:
  struct Value {
    std::uint32_t type = kRegNone;
    std::string bytes;
  };

  MemoryRegistry() {
    for (RegKey r = 0x80000000u; r <= 0x80000006u; ++r) keys_[RootName(r)];
  }

  // --- what the test sets up and looks at -------------------------------------------------------
  // `path` is "HKEY_CURRENT_USER\A\B" style, ANSI bytes.
  // Creates the key and every key above it.
  void AddKey(const std::string& path) {
    const std::string lower = Lower(path);
    for (size_t slash = lower.find('\\'); slash != std::string::npos; slash = lower.find('\\', slash + 1))
      keys_[lower.substr(0, slash)];
    keys_[lower];
  }
  void Put(const std::string& path, const std::string& name, std::uint32_t type, const std::string& bytes) {
    AddKey(path);
    keys_[Lower(path)][Lower(name)] = Value{type, bytes};
  }
  [[nodiscard]] bool HasKey(const std::string& path) const { return keys_.count(Lower(path)) != 0; }
  [[nodiscard]] const Value* Find(const std::string& path, const std::string& name) const {
    const auto k = keys_.find(Lower(path));
    if (k == keys_.end()) return nullptr;
    const auto v = k->second.find(Lower(name));
    return v == k->second.end() ? nullptr : &v->second;
  }
  // Opening this key for writing fails with "access denied".
  void DenyWrite(const std::string& path) { deniedWrite_.insert(Lower(path)); }

  [[nodiscard]] size_t OpenKeys() const { return open_.size(); }
  [[nodiscard]] int Calls() const { return calls_; }
  [[nodiscard]] size_t KeyCount() const { return keys_.size(); }
  [[nodiscard]] const std::vector<std::uint32_t>& AccessMasks() const { return masks_; }
  [[nodiscard]] const std::vector<std::string>& Messages() const { return messages_; }

  // --- RegistryApi ------------------------------------------------------------------------------
  long CreateKey(RegKey root, const std::string& subKey, RegKey* key) override {
    ++calls_;
    const std::string* base = NameOf(root);
    if (base == nullptr) return kErrorInvalidKeyHandle;
    std::string path = *base;
    for (const std::string& part : Split(subKey)) {
      path += "\\" + Lower(part);
      keys_[path];
    }
    *key = Remember(path, true);
    return kErrorSuccess;
  }

  long OpenKey(RegKey root, const std::string& subKey, std::uint32_t access, RegKey* key) override {
    ++calls_;
    masks_.push_back(access);
    const std::string* base = NameOf(root);
    if (base == nullptr) return kErrorInvalidKeyHandle;
    std::string path = *base;
    for (const std::string& part : Split(subKey)) path += "\\" + Lower(part);
    if (keys_.count(path) == 0) return kErrorFileNotFound;
    const bool write = (access & 0x6u) != 0;  // KEY_SET_VALUE | KEY_CREATE_SUB_KEY
    if (write && deniedWrite_.count(path)) return kErrorAccessDenied;
    *key = Remember(path, write);
    return kErrorSuccess;
  }

  long QueryValue(RegKey key, const std::string& name, std::uint32_t* type, unsigned char* data,
                  std::uint32_t* size) override {
    ++calls_;
    const std::string* path = NameOf(key);
    if (path == nullptr) return kErrorInvalidKeyHandle;
    const Value* v = Find(*path, name);
    if (v == nullptr) return kErrorFileNotFound;
    if (type != nullptr) *type = v->type;
    const auto needed = static_cast<std::uint32_t>(v->bytes.size());
    if (data == nullptr) {
      *size = needed;
      return kErrorSuccess;
    }
    if (*size < needed) {
      *size = needed;
      return kErrorMoreData;
    }
    std::memcpy(data, v->bytes.data(), needed);
    *size = needed;
    return kErrorSuccess;
  }

  long SetValue(RegKey key, const std::string& name, std::uint32_t type, const unsigned char* data,
                std::uint32_t size) override {
    ++calls_;
    const auto h = open_.find(key);
    if (h == open_.end()) return kErrorInvalidKeyHandle;
    if (!h->second.write) return kErrorAccessDenied;
    keys_[h->second.path][Lower(name)] = Value{type, std::string(reinterpret_cast<const char*>(data), size)};
    return kErrorSuccess;
  }

  long DeleteKey(RegKey key, const std::string& subKey) override {
    ++calls_;
    const std::string* base = NameOf(key);
    if (base == nullptr) return kErrorInvalidKeyHandle;
    std::string path = *base;
    for (const std::string& part : Split(subKey)) path += "\\" + Lower(part);
    if (path == *base || keys_.count(path) == 0) return kErrorFileNotFound;
    const std::string prefix = path + "\\";
    for (const auto& k : keys_)
      if (k.first.compare(0, prefix.size(), prefix) == 0) return kErrorAccessDenied;  // has sub-keys
    keys_.erase(path);
    return kErrorSuccess;
  }

  long CloseKey(RegKey key) override {
    ++calls_;
    if (key >= 0x80000000u && key <= 0x80000006u) return kErrorSuccess;
    return open_.erase(key) ? kErrorSuccess : kErrorInvalidKeyHandle;
  }

  void ShowMessage(const std::string& text) override { messages_.push_back(text); }

  static std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return s;
  }

 private:
  struct Handle {
    std::string path;
    bool write;
  };

  static std::string RootName(RegKey r) {
    static const char* const names[] = {"hkey_classes_root",     "hkey_current_user",   "hkey_local_machine",
                                        "hkey_users",            "hkey_performance_data", "hkey_current_config",
                                        "hkey_dyn_data"};
    return names[r - 0x80000000u];
  }

  static std::vector<std::string> Split(const std::string& subKey) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= subKey.size()) {
      const size_t slash = std::min(subKey.find('\\', start), subKey.size());
      if (slash > start) parts.push_back(subKey.substr(start, slash - start));
      start = slash + 1;
    }
    return parts;
  }

  const std::string* NameOf(RegKey key) {
    if (key >= 0x80000000u && key <= 0x80000006u) {
      rootNames_[key] = RootName(key);
      return &rootNames_[key];
    }
    const auto h = open_.find(key);
    return h == open_.end() ? nullptr : &h->second.path;
  }

  RegKey Remember(const std::string& path, bool write) {
    const RegKey h = next_++;
    open_[h] = Handle{path, write};
    return h;
  }

  std::map<std::string, std::map<std::string, Value>> keys_;
  std::map<RegKey, Handle> open_;
  std::map<RegKey, std::string> rootNames_;
  std::set<std::string> deniedWrite_;
  std::vector<std::uint32_t> masks_;
  std::vector<std::string> messages_;
  RegKey next_ = 0x1000;
  int calls_ = 0;
};

}  // namespace corvane::testing
