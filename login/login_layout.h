// The login window's geometry in twips (15 to a pixel at 96 DPI) and its two views.
#pragma once

#include "ui/geometry.h"

namespace corvane::form1 {

inline constexpr const char* kCaption = "Corvane";

inline constexpr int kWidth = 4320;
inline constexpr int kDetailedHeight = 5745;
inline constexpr int kCompactHeight = 3375;

// Places: left, top, width, height. Options are relative to their frame.
inline constexpr ui::TwipsRect kImage17{120, 120, 2295, 855};
inline constexpr ui::TwipsRect kLabel6{3120, 600, 975, 255};
inline constexpr ui::TwipsRect kLabel2{680, 1380, 375, 255};
inline constexpr ui::TwipsRect kTxtUname{1160, 1320, 1335, 300};
inline constexpr ui::TwipsRect kLabel9{3000, 1380, 735, 255};
inline constexpr ui::TwipsRect kCheck2{2720, 1350, 230, 230};
inline constexpr ui::TwipsRect kLabel3{680, 1860, 375, 255};
inline constexpr ui::TwipsRect kTxtUpwd{1160, 1800, 1335, 300};
inline constexpr ui::TwipsRect kLabel5{3000, 1850, 735, 255};
inline constexpr ui::TwipsRect kCheck1{2720, 1830, 230, 230};
inline constexpr ui::TwipsRect kLblState{480, 2340, 3375, 435};
inline constexpr ui::TwipsRect kFrame2{1080, 2800, 2415, 255};
inline constexpr ui::TwipsRect kOption2{0, 10, 1095, 255};
inline constexpr ui::TwipsRect kOption1{1320, 0, 1095, 255};
inline constexpr ui::TwipsRect kFrame1{400, 3300, 1020, 1380};
inline constexpr ui::TwipsRect kOption3{0, 50, 1095, 255};
inline constexpr ui::TwipsRect kOption4{0, 420, 1095, 255};
inline constexpr ui::TwipsRect kOption6{0, 780, 1095, 255};
inline constexpr ui::TwipsRect kOption5{0, 1140, 1095, 255};
inline constexpr ui::TwipsRect kXPCombo1{1500, 3320, 2295, 315};
inline constexpr ui::TwipsRect kXPCombo2{1500, 3680, 2295, 315};
inline constexpr ui::TwipsRect kXPCombo3{1500, 4050, 2295, 315};
inline constexpr ui::TwipsRect kXPCombo4{1500, 4420, 2295, 315};
inline constexpr ui::TwipsRect kLabel1{435, 4880, 945, 255};
inline constexpr ui::TwipsRect kLabel7{1575, 4880, 720, 255};
inline constexpr ui::TwipsRect kLabel8{2520, 4880, 465, 255};
inline constexpr ui::TwipsRect kLabel4{3120, 4880, 720, 255};
inline constexpr ui::TwipsRect kImage1{240, 5265, 1095, 315};
inline constexpr ui::TwipsRect kImage6{1620, 5265, 1095, 315};
inline constexpr ui::TwipsRect kImage14{2980, 5265, 1095, 315};
inline constexpr ui::TwipsRect kImage11{840, 15280, 1095, 315};

// Background colours of the frames and check boxes (0x00RRGGBB).
inline constexpr unsigned kFrame2Colour = 0xFEFEFE;
inline constexpr unsigned kCheckColour = 0xF8F8F8;

// What the view toggle moves; the rest keeps its place.
struct ViewPlaces {
  int height = kDetailedHeight;
  int buttonsTop = kImage1.top;   // Image1, Image6, Image14
  int probeTop = kImage11.top;    // Image11, never visible
  int frame2Top = kFrame2.top;
  friend bool operator==(const ViewPlaces&, const ViewPlaces&) = default;
};

inline constexpr int kButtonsShift = 2380;
inline constexpr int kFrame2Shift = 2000;
inline constexpr int kHeightShift = 2370;

// The places after a toggle, relative to the current ones: to the detailed view when `compact`
// is shown, else to the compact view.
[[nodiscard]] ViewPlaces Toggle(const ViewPlaces& current, bool compactShown);

}  // namespace corvane::form1
