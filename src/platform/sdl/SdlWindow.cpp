#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "platform/sdl/SdlRendererProbe.h"

namespace platform {

namespace {

// The renderer for a new window: SDL's software one when the GPU one would
// rasterize on the CPU anyway or is asked for by name. Its frames then go
// to the window as they are (XShm), not through a GL texture, which would
// load the GL driver after all.
SDL_Renderer* createRenderer(SDL_Window* window, SdlRendererProbe* probe) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool software = (asked && SDL_strcasecmp(asked, "software") == 0) ||
                        (probe && probe->gpuRendersInSoftware());
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer =
      software ? nullptr
               : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool sawEvents = false;
  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height,
                                           std::string* error, SdlRendererProbe* probe) {
  // SDL's own handlers would turn SIGINT and SIGTERM into a quit event; the
  // app handles them itself, the same way in window and headless runs.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  // With no display SDL falls back to drawing off screen: the window would be
  // invisible and the app would run on unseen, unless that was asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && *asked)) {
    if (error) *error = "no display to open a window on";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // The page's renderer draws in 2D: its WebGL canvas goes without the depth
  // buffer SDL asks for by default, one buffer of the canvas's size fewer
  // to make before the first frame.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer = createRenderer(impl->window, probe);
  if (!impl->renderer) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(impl)));
}

SdlWindow::SdlWindow(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlWindow::~SdlWindow() = default;

bool SdlWindow::sawEvents() const {
  return _impl->sawEvents;
}

void SdlWindow::waitForEvent(double seconds) {
  if (!(seconds > 0)) return;
  const double ms = std::min(seconds * 1000.0, 24.0 * 3600 * 1000);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(ms)));
}

bool SdlWindow::pumpEvents(engine::Input& input) {
  // Typed text (and the input method, for Chinese) only while a field has the focus.
  if (engine::Input::textWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (engine::Input::textWanted())
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
  // Mouse positions come in window points; on a high-dpi screen the renderer
  // has more pixels than that.
  int outW = 0, outH = 0, winW = 0, winH = 0;
  SDL_GetRendererOutputSize(_impl->renderer, &outW, &outH);
  SDL_GetWindowSize(_impl->window, &winW, &winH);
  const glm::vec2 pointScale(winW > 0 ? static_cast<float>(outW) / winW : 1.0f,
                             winH > 0 ? static_cast<float>(outH) / winH : 1.0f);
  auto mouseAt = [&](int x, int y) { return glm::vec2(x, y) * pointScale; };
  auto fingerAt = [&](float x, float y) { return glm::vec2(x * outW, y * outH); };

  SDL_Event event;
  bool open = true;
  _impl->sawEvents = false;
  while (SDL_PollEvent(&event)) {
    _impl->sawEvents = true;
    switch (event.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        break;
      // Touches also arrive as synthesised mouse events; the finger events
      // carry them already.
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          input.pointerDown(engine::Input::kMouse, mouseAt(event.button.x, event.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
          input.pointerUp(engine::Input::kMouse, mouseAt(event.button.x, event.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
          input.pointerMove(engine::Input::kMouse, mouseAt(event.motion.x, event.motion.y));
        break;
      case SDL_FINGERDOWN:
        input.pointerDown(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERMOTION:
        input.pointerMove(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_FINGERUP:
        input.pointerUp(event.tfinger.fingerId, fingerAt(event.tfinger.x, event.tfinger.y));
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat) input.pressKeyNamed(SDL_GetKeyName(event.key.keysym.sym));
        if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)
          input.pressBack();
        else if (event.key.keysym.sym == SDLK_BACKSPACE)
          input.pressKey(engine::Input::Key::Backspace);
        else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
          input.pressKey(engine::Input::Key::Return);
        break;
      case SDL_TEXTINPUT:
        input.addText(event.text.text);
        break;
      default:
        break;
    }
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

SDL_Renderer* SdlWindow::sdlRenderer() const {
  return _impl->renderer;
}

SDL_Window* SdlWindow::sdlWindow() const {
  return _impl->window;
}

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
