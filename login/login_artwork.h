// The login window's pictures as data: the detailed and the compact background (288 x 383 and
// 288 x 225 pixels) and the captions of its picture buttons.
#pragma once

#include <string>

#include "resources/artwork.h"

namespace corvane::form1 {

inline constexpr int kPictureWidth = 288;
inline constexpr int kDetailedPictureHeight = 383;
inline constexpr int kCompactPictureHeight = 225;

// `webSite` is shown in the title band under the product's name.
[[nodiscard]] art::Artwork DetailedBackground(const std::string& webSite);
[[nodiscard]] art::Artwork CompactBackground(const std::string& webSite);

}  // namespace corvane::form1
