// The session window's pictures: its two backgrounds, the rate bars and the fifteen tray icons
// of the rate ladder (level 0 idle, up to level 14 at full speed).
#pragma once

#include "resources/artwork.h"

namespace corvane::art {

inline constexpr int kSessionWidth = 288;
inline constexpr int kSessionCompactHeight = 225;
inline constexpr int kSessionDetailedHeight = 383;

// The compact background (288 x 225) and the detailed one (288 x 383).
[[nodiscard]] Artwork SessionBackground(bool detailed);

// A rate bar, 176 x 7; the window shows as much of it as the rate reaches.
inline constexpr int kRateBarWidth = 176;
inline constexpr int kRateBarHeight = 7;
[[nodiscard]] Artwork RateBar(bool receive);

// Captions of the session window's buttons.
inline constexpr const char* kCaptionDisconnect = "断开连接";
inline constexpr const char* kCaptionHide = "隐藏窗口";
inline constexpr const char* kCaptionSpeedTest = "线路测速";

// A tray icon, 16 x 16: its colours and, apart, how much of each pixel is covered (0 to 255 in
// every channel), which becomes the icon's transparency.
inline constexpr int kTrayIconSize = 16;
inline constexpr int kTrayIconLevels = 15;
struct IconArtwork {
  ui::Canvas colour;
  ui::Canvas coverage;
};
[[nodiscard]] IconArtwork TrayIcon(int level);

}  // namespace corvane::art
