#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

namespace platform {

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // With no display SDL falls back to drawing off screen: the window would be
  // invisible and the app would run on unseen, unless that was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
    if (error) *error = "no display to open a window on";
    return nullptr;
  }
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer =
      SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl->renderer) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

bool SdlWindow::pumpEvents() {
  SDL_Event event;
  bool open = true;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
  }
  return open;
}

void SdlWindow::present() {
  // The paper's colour, until the scene draws itself.
  SDL_SetRenderDrawColor(_impl->renderer, 0xf4, 0xf1, 0xe8, 0xff);
  SDL_RenderClear(_impl->renderer);
  SDL_RenderPresent(_impl->renderer);
  // Without vsync (software renderer), do not spin a core.
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(_impl->renderer, &info) == 0 && !(info.flags & SDL_RENDERER_PRESENTVSYNC))
    SDL_Delay(16);
}

SDL_Renderer* SdlWindow::sdlRenderer() const { return _impl->renderer; }

engine::ScreenInfo SdlWindow::screen() const {
  engine::ScreenInfo info;
  SDL_GetRendererOutputSize(_impl->renderer, &info.width, &info.height);
  info.safeX = info.safeY = 0;
  info.safeWidth = info.width;
  info.safeHeight = info.height;
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_impl->window), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    info.dpi = ddpi;
  return info;
}

}  // namespace platform
