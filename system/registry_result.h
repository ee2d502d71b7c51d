// The result of a registry operation: empty (no value), a 32-bit signed integer, or a text.
// Every read that fails gives the text "Error"; writes give the empty result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace corvane {

using RegistryResult = std::variant<std::monostate, std::int32_t, std::string>;

inline constexpr std::string_view kRegistryError = "Error";

[[nodiscard]] inline RegistryResult RegistryErrorResult() { return std::string(kRegistryError); }

// True for the text "Error".
[[nodiscard]] inline bool IsRegistryError(const RegistryResult& r) {
  const std::string* text = std::get_if<std::string>(&r);
  return text != nullptr && *text == kRegistryError;
}

[[nodiscard]] inline bool IsEmptyResult(const RegistryResult& r) {
  return std::holds_alternative<std::monostate>(r);
}

// The result turned into a number the way the windows store it: the empty result is 0, a number
// itself, a text 0 (the caller has tested for "Error" before).
[[nodiscard]] inline std::int32_t ResultAsNumber(const RegistryResult& r) {
  const std::int32_t* n = std::get_if<std::int32_t>(&r);
  return n != nullptr ? *n : 0;
}

// The text of a result: a text itself, a number in decimal, the empty result "".
[[nodiscard]] inline std::string ResultAsText(const RegistryResult& r) {
  if (const std::string* text = std::get_if<std::string>(&r)) return *text;
  if (const std::int32_t* n = std::get_if<std::int32_t>(&r)) return std::to_string(*n);
  return {};
}

}  // namespace corvane
