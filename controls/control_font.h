// A font as the list control and its container's property store keep it.
#pragma once

#include <string>

namespace corvane {

inline constexpr int kCharsetGb2312 = 134;
inline constexpr int kWeightNormal = 400;
inline constexpr int kWeightBold = 700;

struct ControlFont {
  std::string Name;   // face name, UTF-8
  double Size = 9;    // points
  int Weight = kWeightNormal;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  int Charset = kCharsetGb2312;
  bool operator==(const ControlFont&) const = default;
};

// The font a Chinese system gives a new window: "宋体", 9 points, GB2312, normal weight.
[[nodiscard]] ControlFont DefaultContainerFont();

}  // namespace corvane
