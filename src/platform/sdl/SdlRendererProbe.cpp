#include "platform/sdl/SdlRendererProbe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, without the GL headers

// Whether the environment leaves SDL's choice of renderer open, on a video
// driver that shows a window.
bool worthProbing() {
  const char* driver = std::getenv("SDL_RENDER_DRIVER");
  if (driver && *driver) return false;
  const char* video = std::getenv("SDL_VIDEODRIVER");
  return !(video && (std::strcmp(video, "dummy") == 0 || std::strcmp(video, "offscreen") == 0));
}

void writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The child: opens a hidden window and the renderer SDL chooses for it, as
// SdlWindow does, writes what it got and exits without cleaning up (the
// display server drops the window with the connection).
[[noreturn]] void probeAndExit(int fd) {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  // What the GPU driver or SDL complain of here, the parent would say again
  // if it used them.
  if (const int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) _exit(1);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
             : nullptr;
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) _exit(1);
  std::string answer = std::string(info.name) + "\n";
  // A GL renderer leaves its context current.
  using GetString = const unsigned char* (*)(unsigned);
  if (std::strncmp(info.name, "opengl", 6) == 0)
    if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const unsigned char* name = getString(kGlRenderer))
        answer += reinterpret_cast<const char*>(name);
  writeAll(fd, answer + "\n");
  _exit(0);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool isSoftwareRasterizer(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "llvmpipe", "softpipe", "swrast", "software rasterizer", "software renderer"};
  const std::string name = lowered(glRenderer);
  return std::any_of(kNames.begin(), kNames.end(),
                     [&](std::string_view n) { return name.find(n) != std::string::npos; });
}

std::optional<SdlRendererProbe::Finding> parseRendererFinding(std::string_view text) {
  const std::size_t end = text.find('\n');
  if (end == std::string_view::npos || end == 0) return std::nullopt;
  SdlRendererProbe::Finding finding;
  finding.renderer = std::string(text.substr(0, end));
  std::string_view rest = text.substr(end + 1);
  finding.glRenderer = std::string(rest.substr(0, rest.find('\n')));
  return finding;
}

std::unique_ptr<SdlRendererProbe> SdlRendererProbe::start() {
  if (!worthProbing()) return nullptr;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return nullptr;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    probeAndExit(fds[1]);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return nullptr;
  }
  return std::unique_ptr<SdlRendererProbe>(new SdlRendererProbe(child, fds[0]));
}

SdlRendererProbe::~SdlRendererProbe() {
  if (!_done) reap(/*kill*/ true);
}

void SdlRendererProbe::reap(bool kill) {
  if (kill) ::kill(_child, SIGKILL);
  while (waitpid(_child, nullptr, 0) < 0 && errno == EINTR) {
  }
  close(_fd);
  _done = true;
}

const std::optional<SdlRendererProbe::Finding>& SdlRendererProbe::finding(
    std::chrono::milliseconds timeout) {
  if (_done) return _finding;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string text;
  bool ended = false;
  while (!ended) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{_fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(_fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ended = true;
    else text.append(buffer, static_cast<std::size_t>(n));
  }
  // A child that has not answered in time is stuck in its driver: it goes.
  reap(/*kill*/ !ended);
  if (ended) _finding = parseRendererFinding(text);
  return _finding;
}

bool SdlRendererProbe::gpuRendersInSoftware() {
  const auto& found = finding();
  return found && found->renderer.rfind("opengl", 0) == 0 && isSoftwareRasterizer(found->glRenderer);
}

}  // namespace platform
