#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Which renderer SDL would give a window on this display, found out in a
// child process so that this one never loads the GPU driver to ask.
//
// Why: on a display without a GPU (Xvfb, a remote desktop, a machine with no
// driver) SDL's GL renderer runs on Mesa's software rasterizer (llvmpipe),
// which costs some 27 MB of private memory (the LLVM compiler, shader code,
// buffers; the library cannot be unloaded again) and three times the CPU of
// SDL's own software renderer for the same frames. Asking GL_RENDERER needs
// a GL context, and one context in this process would already cost that
// memory; a child that asks and exits costs nothing once it is gone.
//
// The child is forked: start() must run while the process has one thread
// (before the store's writer, the audio or any other thread exists). It
// takes about as long as a GL renderer's start (tens of milliseconds) and
// runs while the parent opens its store and window.
class SdlRendererProbe {
 public:
  // What the child found: SDL's name of the renderer it chose for a window
  // ("opengl", "opengles2", "software") and, for a GL one, its GL_RENDERER.
  struct Finding {
    std::string renderer;
    std::string glRenderer;
  };

  // None when there is nothing to find out: SDL_RENDER_DRIVER chooses the
  // renderer, the video driver draws nowhere (dummy, offscreen), or no child
  // could be started.
  static std::unique_ptr<SdlRendererProbe> start();
  // Ends the child if it is still running.
  ~SdlRendererProbe();
  SdlRendererProbe(const SdlRendererProbe&) = delete;
  SdlRendererProbe& operator=(const SdlRendererProbe&) = delete;

  // Waits for the child (at most `timeout` in all); none when it found no
  // renderer, failed or took too long. Asked again, the same answer at once.
  const std::optional<Finding>& finding(std::chrono::milliseconds timeout = kTimeout);

  // Whether the window's GPU renderer would rasterize on the CPU, so that
  // SDL's software renderer is the better choice.
  bool gpuRendersInSoftware();

  static constexpr std::chrono::milliseconds kTimeout{3000};

 private:
  SdlRendererProbe(pid_t child, int fd) : _child(child), _fd(fd) {}
  void reap(bool kill);

  pid_t _child;
  int _fd;
  bool _done = false;
  std::optional<Finding> _finding;
};

// Whether a GL_RENDERER string names a rasterizer that runs on the CPU
// (Mesa's llvmpipe, softpipe and swrast, and the like).
bool isSoftwareRasterizer(std::string_view glRenderer);

// The child's answer as it comes through the pipe: two lines, SDL's renderer
// name and GL_RENDERER. None when the renderer's line is missing.
std::optional<SdlRendererProbe::Finding> parseRendererFinding(std::string_view text);

}  // namespace platform
