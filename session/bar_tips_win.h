// Tool tips for the rate bars: one tip control for the session window, a tool per bar.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace corvane::session {

class BarTips {
 public:
  BarTips() = default;
  BarTips(const BarTips&) = delete;
  BarTips& operator=(const BarTips&) = delete;

  // Makes the tip control for `owner` (destroyed with it).
  void Create(HWND owner);
  // Adds `tool` (a child of the owner) with an empty tip.
  void Add(HWND tool);
  // The tip of `tool` as UTF-8.
  void Set(HWND tool, std::string_view utf8);

 private:
  HWND owner_ = nullptr;
  HWND tips_ = nullptr;
};

}  // namespace corvane::session
