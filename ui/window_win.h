// The client's window layer: a borderless top-level window with a background picture, shown
// modally or modelessly, that moves by a press of any mouse button on its background, keeps
// timers and can show the custom pointer. Controls (ui/picture_win.h, ui/label_win.h) are child
// windows that paint over the window's background.
//
// A window of the client derives from Window, makes its controls in CreateControls() and sets
// its handlers:
//
//   class Form9 : public ui::Window {
//    public:
//     ui::Picture Image1, Image2, Image3;  // button, holder (normal), holder (hover)
//    protected:
//     void CreateControls() override {
//       (void)Image2.Create(*this, ids::kForm9Image2, place, /*visible=*/false);
//       Image2.Hold(art::RenderArtwork(art::ButtonPicture("确定", art::ButtonState::kNormal)));
//       ...
//       (void)Image1.Create(*this, ids::kForm9Image1, place, true);
//       Image1.CopyPictureFrom(Image2);
//       Image1.on_mouse_move = [this](POINT) { Image1.CopyPictureFrom(Image3); };
//       Image1.on_click = [this] { Close(); };
//       on_mouse_move = [this](POINT) { Image1.CopyPictureFrom(Image2); };
//     }
//   };
//   form.Create(spec);  form.ShowModal();
//
// The window object outlives its Win32 window: a window closed from one of its own handlers is
// destroyed, its object stays and can be created again.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane::ui {

// The window's mouse pointer: the default arrow, or the custom pointer (a hand) of links.
enum class Pointer { kDefault, kCustom };

// The class of every top-level window of the window layer.
inline constexpr wchar_t kWindowClassName[] = L"CorvaneWindow";

struct WindowSpec {
  std::string caption;  // UTF-8; shown in the task bar only, never on the window
  int width = 0;        // client size in pixels (the whole window: there is no frame)
  int height = 0;
  HWND owner = nullptr;       // stays above its owner
  bool in_taskbar = false;    // a button in the task bar
  HICON icon = nullptr;       // the program's icon, not owned
  COLORREF back_colour = RGB(255, 255, 255);  // where no picture covers the window
  // The keyboard of a dialog box: Tab and Shift+Tab through the controls that are tab stops,
  // the arrow keys within a group of options, Enter as the window's WM_COMMAND IDOK; the window
  // keeps its focused control while another window is active.
  bool dialog_keys = false;
};

// For the message loops of the user-interface thread: handles a key message for a window of ours
// that has the dialog keyboard (then the message is done); false for every other message.
[[nodiscard]] bool HandleDialogKeys(MSG& msg);
// One message of the thread's queue, waiting for it: false when the program is ending (the quit
// is handed on to the outer loop).
[[nodiscard]] bool PumpOneMessage();

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  // Creates the window hidden, centred on the screen's work area.
  [[nodiscard]] bool Create(const WindowSpec& spec);
  [[nodiscard]] HWND hwnd() const { return hwnd_; }
  [[nodiscard]] bool IsOpen() const { return hwnd_ != nullptr; }

  // Shows the window without waiting.
  void ShowModeless();
  // Shows the window and returns when it has closed. Every other window of the thread is
  // disabled meanwhile, and an open drop-down list among them closes first (keeping its choice);
  // the window that was active before comes back to the front afterwards.
  void ShowModal();
  // Closes and destroys the window (a modal show returns).
  void Close();

  // The background picture (not owned; a holder keeps it), drawn at the top-left corner.
  void SetBackground(HBITMAP picture);
  [[nodiscard]] HBITMAP background() const { return background_; }
  // Paints what lies behind a child control: `rect` is in the window's client coordinates and is
  // drawn at (0, 0) of `dc`.
  void PaintBackground(HDC dc, const RECT& rect) const;

  // Window size in pixels, keeping the top-left corner.
  void SetClientSize(int width, int height);

  // The control that gets the focus when the window does (a window with the dialog keyboard).
  void SetFocusedControl(HWND control);

  void SetPointer(Pointer pointer) { pointer_ = pointer; }
  [[nodiscard]] Pointer pointer() const { return pointer_; }

  // Repeating timers, run on the window's thread.
  void StartTimer(UINT_PTR id, UINT milliseconds, std::function<void()> tick);
  void StopTimer(UINT_PTR id);

  // The drag of a borderless window: release the mouse capture and send the window the move
  // command with the caption hit code, as a drag of a title bar would.
  void BeginDrag();

  // Handlers that a window sets for its own background.
  std::function<void(POINT)> on_mouse_move;  // mouse move over the background
  std::function<void()> on_load;             // after the controls exist, before the first show
  std::function<void()> on_unload;           // when the window is being destroyed

 protected:
  // Where a derived window creates its controls; called by Create() before `on_load`.
  virtual void CreateControls() {}

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) noexcept;
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnPaint();
  void OnPrintClient(HDC dc);
  void Paint(HDC dc, int width, int height) const;
  void OnMouseDown();
  void OnMouseMove(LPARAM lp);
  bool OnSetCursor();
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void EndModal();
  void OnActivate(WPARAM wp);
  bool OnSetFocus();
  friend bool HandleDialogKeys(MSG& msg);

  HWND hwnd_ = nullptr;
  HBITMAP background_ = nullptr;
  COLORREF back_colour_ = RGB(255, 255, 255);
  Pointer pointer_ = Pointer::kDefault;
  std::map<UINT_PTR, std::function<void()>> timers_;
  bool modal_ = false;
  std::vector<HWND> disabled_;  // windows disabled by the modal show
  HWND previous_active_ = nullptr;
  bool dialog_keys_ = false;
  HWND focused_ = nullptr;      // the control that had the focus when the window lost it
  unsigned generation_ = 0;     // counts the creations: a closed window made again is another
};

}  // namespace corvane::ui
