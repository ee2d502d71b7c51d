// The client's pictures as data: a raster of shapes plus the texts to draw on it with the
// system's font. artwork_win.cpp turns an Artwork into a bitmap.
#pragma once

#include <string>
#include <vector>

#include "ui/canvas.h"
#include "ui/geometry.h"

namespace corvane::art {

enum class Align { kLeft, kCentre };

struct TextRun {
  std::string text;  // UTF-8
  ui::PixelRect box;
  ui::Rgb colour = 0;
  int size_px = 12;  // character height in pixels
  bool bold = false;
  Align align = Align::kLeft;
  bool wrap = false;  // wraps inside the box; single line, vertically centred otherwise
  int line_step = 0;  // distance of wrapped lines; 0 takes the font's own
};

struct Artwork {
  ui::Canvas canvas;
  std::vector<TextRun> texts;
};

enum class ButtonState { kNormal, kHover };

// Picture button, 73 x 21 pixels.
inline constexpr int kButtonWidth = 73;
inline constexpr int kButtonHeight = 21;
[[nodiscard]] Artwork ButtonPicture(const std::string& caption, ButtonState state);

// The message window's background, 350 x 143 pixels.
inline constexpr int kNoticeWidth = 350;
inline constexpr int kNoticeHeight = 143;
[[nodiscard]] Artwork NoticeBackground();

// The probe window's background, 383 x 288 pixels: title band and the advice for the user.
inline constexpr int kProbeWidth = 383;
inline constexpr int kProbeHeight = 288;
[[nodiscard]] Artwork ProbeBackground();

// Captions of the buttons.
inline constexpr const char* kCaptionOk = "确定";
inline constexpr const char* kCaptionStartProbe = "开始测速";
inline constexpr const char* kCaptionClose = "关闭";

}  // namespace corvane::art
