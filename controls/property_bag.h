// The property store a container keeps for each control it places: keys matched without regard to
// case, kept in the order they were written. A key is written only when its value differs from the
// default, and a missing key (or one holding another type) reads as the default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "controls/control_font.h"

namespace corvane {

class PropertyBag {
 public:
  using Value = std::variant<bool, int32_t, std::string, ControlFont>;

  template <typename T>
  [[nodiscard]] T ReadProperty(std::string_view key, const T& defaultValue) const {
    const Value* v = Find(key);
    if (v == nullptr) return defaultValue;
    if (const T* typed = std::get_if<T>(v)) return *typed;
    return defaultValue;
  }

  template <typename T>
  void WriteProperty(std::string_view key, const T& value, const T& defaultValue) {
    if (value == defaultValue) {
      Erase(key);
      return;
    }
    Set(key, Value(value));
  }

  // Stores a value whatever the default (for definitions written by hand).
  void Set(std::string_view key, Value value);
  void Erase(std::string_view key);
  [[nodiscard]] const Value* Find(std::string_view key) const;
  [[nodiscard]] std::vector<std::string> Keys() const;
  [[nodiscard]] bool Empty() const { return items_.empty(); }

 private:
  std::vector<std::pair<std::string, Value>> items_;
};

// Helpers for the common types, so that a string literal reads as a text.
[[nodiscard]] std::string ReadText(const PropertyBag& bag, std::string_view key, std::string_view def);
void WriteText(PropertyBag& bag, std::string_view key, std::string_view value, std::string_view def);

}  // namespace corvane
