// The colours every window and picture of the client shares.
#pragma once

#include "ui/canvas.h"

namespace corvane::art {

using ui::MakeRgb;
using ui::Rgb;

inline constexpr Rgb kPaper = MakeRgb(243, 251, 255);      // window surface (&H00FFFBF3)
inline constexpr Rgb kPanel = MakeRgb(255, 255, 255);      // boxes on the surface
inline constexpr Rgb kPanelEdge = MakeRgb(200, 219, 240);  // their outline
inline constexpr Rgb kFooter = MakeRgb(229, 240, 251);     // strip behind the buttons
inline constexpr Rgb kRule = MakeRgb(204, 221, 241);       // thin separating lines
inline constexpr Rgb kFrame = MakeRgb(52, 104, 178);       // the window's one-pixel outline
inline constexpr Rgb kBandTop = MakeRgb(40, 126, 226);     // title band, top
inline constexpr Rgb kBandBottom = MakeRgb(18, 80, 172);   // title band, bottom
inline constexpr Rgb kBandText = MakeRgb(255, 255, 255);
inline constexpr Rgb kBandSubtext = MakeRgb(196, 224, 255);
inline constexpr Rgb kInk = MakeRgb(38, 50, 68);           // body text
inline constexpr Rgb kInkSoft = MakeRgb(88, 102, 122);     // secondary text
inline constexpr Rgb kGood = MakeRgb(22, 150, 86);         // "under 30 ms"
inline constexpr Rgb kWarn = MakeRgb(214, 92, 32);         // "over 100 ms"

// Picture buttons.
inline constexpr Rgb kButtonTop = MakeRgb(78, 154, 236);
inline constexpr Rgb kButtonBottom = MakeRgb(30, 98, 196);
inline constexpr Rgb kButtonEdge = MakeRgb(22, 74, 156);
inline constexpr Rgb kButtonHoverTop = MakeRgb(255, 186, 84);
inline constexpr Rgb kButtonHoverBottom = MakeRgb(238, 124, 24);
inline constexpr Rgb kButtonHoverEdge = MakeRgb(190, 92, 12);
inline constexpr Rgb kButtonText = MakeRgb(255, 255, 255);

// Label colours the windows set by code.
inline constexpr Rgb kLabelTitle = kBandText;
inline constexpr Rgb kLabelBody = kInk;

}  // namespace corvane::art
