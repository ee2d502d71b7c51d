// The drop-down button's four pictures (`Img(0)` to `Img(3)`), drawn as pixels, and the control's
// fixed colours. The Win32 side turns the pixels into bitmaps once.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane {

// Which picture the button shows; the value is the index of `Img`.
enum class ButtonPicture : int { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

inline constexpr int kButtonPixels = 17;

// Colours are &H00BBGGRR values; &H800000nn names the system colour nn.
inline constexpr uint32_t kBorderEnabled = 0x00B99D7Fu;   // red 127, green 157, blue 185
inline constexpr uint32_t kBorderDisabled = 0x00C0C0C0u;  // silver
inline constexpr uint32_t kWhite = 0x00FFFFFFu;
inline constexpr uint32_t kSystemWindowText = 0x80000008u;

[[nodiscard]] constexpr bool IsSystemColour(uint32_t c) { return (c & 0xFF000000u) == 0x80000000u; }
[[nodiscard]] constexpr uint8_t RedOf(uint32_t c) { return static_cast<uint8_t>(c & 0xFF); }
[[nodiscard]] constexpr uint8_t GreenOf(uint32_t c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
[[nodiscard]] constexpr uint8_t BlueOf(uint32_t c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }

// A picture of kButtonPixels x kButtonPixels, rows from the top, 3 bytes a pixel (red, green, blue).
struct ButtonPixels {
  std::vector<uint8_t> rgb;
  [[nodiscard]] uint32_t At(int x, int y) const;  // as &H00BBGGRR
};

[[nodiscard]] ButtonPixels DrawButtonPicture(ButtonPicture which);

}  // namespace corvane
