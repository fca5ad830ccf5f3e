#pragma once

#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Platform.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class SdlRendererProbe;

// The app's desktop window and its renderer: SDL's GPU renderer where a GPU
// draws it, SDL's software renderer otherwise (no GPU renderer, one that the
// probe found rasterizing on the CPU, or SDL_RENDER_DRIVER=software, which
// then also shows its frames without GL). Resizable and high-dpi aware.
class SdlWindow {
 public:
  // nullptr with `error` filled when no window can be opened. `probe`, when
  // given, is waited for once the window is open.
  static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height,
                                         std::string* error, SdlRendererProbe* probe = nullptr);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles pending window events and puts pointer, back key and text
  // events into `input`, positions in renderer pixels; false once the window
  // was closed.
  bool pumpEvents(engine::Input& input);
  // Whether the last pumpEvents() found any event at all (a key, a move, the
  // window shown again or resized): the frame after it must be drawn.
  bool sawEvents() const;
  // Sleeps until an event arrives or `seconds` have passed, leaving the
  // event for pumpEvents().
  void waitForEvent(double seconds);
  // Draws an empty frame (the scene's drawing comes with the renderer).
  void present();
  engine::ScreenInfo screen() const;
  // The window's renderer, owned by the window: whatever draws through it
  // must be gone before the window is.
  SDL_Renderer* sdlRenderer() const;
  SDL_Window* sdlWindow() const;

 private:
  struct Impl;
  explicit SdlWindow(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace platform
