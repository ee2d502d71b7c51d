// The message window (Form3) apart from Windows: its caption, size, the places of its controls
// and the texts it shows. Every notice of the client goes through it (message_window_win.h).
#pragma once

#include <string>

#include "connection/session_context.h"
#include "ui/geometry.h"

namespace corvane::form3 {

inline constexpr const char* kCaption = "Corvo提示";

// Client area: 5250 x 2145 twips.
inline constexpr ui::TwipsRect kWindow{0, 0, 5250, 2145};
// Places of the controls, in twips (left, top, width, height).
inline constexpr ui::TwipsRect kLabel2{360, 270, 4530, 255};   // title
inline constexpr ui::TwipsRect kLabel1{360, 800, 4530, 615};   // body, about three lines
inline constexpr ui::TwipsRect kImage2{2120, 1560, 1095, 315};  // OK

// Distance of the body's lines: three lines fill the body's box.
inline constexpr int kBodyLineStep = 13;
// A title that does not fit its one line in bold is drawn at regular weight, and a title or body
// that still does not fit its box a pixel smaller, down to this size, so that every character of
// the client's notices shows.
inline constexpr int kSmallestTextSize = 11;

// What the window shows, taken when it loads.
struct NoticeTexts {
  std::string title;
  std::string body;
};
[[nodiscard]] NoticeTexts TakeNoticeTexts(const SessionContext& session);

}  // namespace corvane::form3
