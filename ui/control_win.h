// What the window layer's controls share: a child window with a stable id that paints over its
// window's background, reports mouse moves and clicks (a left press and release on it; a
// double-click is one click), and never starts the window's drag.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/geometry.h"

namespace corvane::ui {

class Window;

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] int id() const { return id_; }

  // Place in pixels relative to the window.
  void Move(const PixelRect& place);
  [[nodiscard]] PixelRect Place() const;
  void SetVisible(bool visible);
  [[nodiscard]] bool IsVisible() const;
  void Repaint() const;

  std::function<void(POINT)> on_mouse_move;
  std::function<void()> on_click;

 protected:
  [[nodiscard]] bool CreateChild(Window& parent, const wchar_t* class_name, int id,
                                 const PixelRect& place, bool visible);
  // Paints the control into `dc` (a back buffer of its size).
  virtual void Paint(HDC dc, int width, int height) = 0;
  // Messages a kind of control handles itself; false passes them on.
  virtual bool HandleOwn(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
  [[nodiscard]] Window* parent() const { return parent_; }
  // The window's background behind the control, drawn into `dc`.
  void PaintParentBackground(HDC dc, int width, int height) const;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnLeftDown(bool clicks);
  void OnLeftUp(LPARAM lp);

  HWND hwnd_ = nullptr;
  Window* parent_ = nullptr;
  int id_ = 0;
  bool pressed_ = false;
};

}  // namespace corvane::ui
