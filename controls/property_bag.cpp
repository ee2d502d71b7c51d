#include "controls/property_bag.h"

#include <algorithm>

#include "base/text.h"

namespace corvane {

namespace {

// Keys of the property store ignore the case of letters.
bool SameKey(std::string_view a, std::string_view b) { return EqualsNoCase(a, b); }

}  // namespace

ControlFont DefaultContainerFont() {
  ControlFont f;
  f.Name = "宋体";
  f.Size = 9;
  f.Weight = kWeightNormal;
  f.Charset = kCharsetGb2312;
  return f;
}

void PropertyBag::Set(std::string_view key, Value value) {
  for (auto& [k, v] : items_) {
    if (SameKey(k, key)) {
      v = std::move(value);
      return;
    }
  }
  items_.emplace_back(std::string(key), std::move(value));
}

void PropertyBag::Erase(std::string_view key) {
  items_.erase(std::remove_if(items_.begin(), items_.end(), [&](const auto& kv) { return SameKey(kv.first, key); }),
               items_.end());
}

const PropertyBag::Value* PropertyBag::Find(std::string_view key) const {
  for (const auto& [k, v] : items_) {
    if (SameKey(k, key)) return &v;
  }
  return nullptr;
}

std::vector<std::string> PropertyBag::Keys() const {
  std::vector<std::string> keys;
  for (const auto& kv : items_) keys.push_back(kv.first);
  return keys;
}

std::string ReadText(const PropertyBag& bag, std::string_view key, std::string_view def) {
  return bag.ReadProperty<std::string>(key, std::string(def));
}

void WriteText(PropertyBag& bag, std::string_view key, std::string_view value, std::string_view def) {
  bag.WriteProperty<std::string>(key, std::string(value), std::string(def));
}

}  // namespace corvane
