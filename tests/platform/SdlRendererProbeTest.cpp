/*
 * Checks the renderer probe in stages: judging an OpenGL renderer string, parsing the child's text
 * answer, deciding whether to start a child, and running one. The first two stages work on plain
 * strings. The others depend on process-wide environment variables, which must be set before
 * start() is called and are put back when each scope ends.
 */
#include "platform/sdl/SdlRendererProbe.h"

#include <gtest/gtest.h>

#include <chrono>

#include "ScopedEnv.h"

namespace {

using platform::isSoftwareRasterizer;
using platform::parseRendererFinding;
using platform::SdlRendererProbe;

TEST(SdlRendererProbe, TellsSoftwareRasterizersFromGpus) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Apple Software Renderer", true},
      // A GPU whose shader compiler is LLVM is still a GPU.
      {"AMD Radeon RX 6800 (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3080/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(SdlRendererProbe, ReadsTheChildsTwoLines) {
  const auto gl = parseRendererFinding("opengl\nllvmpipe (LLVM 15.0.6, 256 bits)\n");
  ASSERT_TRUE(gl);
  EXPECT_EQ(gl->renderer, "opengl");
  EXPECT_EQ(gl->glRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");
  // An empty second line is still a complete answer: the finding exists and its glRenderer is
  // empty.
  const auto software = parseRendererFinding("software\n\n");
  ASSERT_TRUE(software);
  EXPECT_EQ(software->renderer, "software");
  EXPECT_EQ(software->glRenderer, "");
  // A child that died mid-answer, or before it.
  EXPECT_FALSE(parseRendererFinding("opengl"));
  EXPECT_FALSE(parseRendererFinding(""));
  // A name on the second line does not make up for an empty first one.
  EXPECT_FALSE(parseRendererFinding("\nllvmpipe\n"));
}

TEST(SdlRendererProbe, LeavesAChosenRendererOrAVideoDriverWithoutScreenAlone) {
  {
    // With x11 as the video driver, the renderer named here is what makes start() return null; the
    // last test gets a probe from x11 with this variable empty.
    testing_support::ScopedEnv renderer("SDL_RENDER_DRIVER", "opengl");
    testing_support::ScopedEnv video("SDL_VIDEODRIVER", "x11");
    EXPECT_EQ(SdlRendererProbe::start(), nullptr);
  }
  for (const char* video : {"dummy", "offscreen"}) {
    testing_support::ScopedEnv renderer("SDL_RENDER_DRIVER", "");
    testing_support::ScopedEnv driver("SDL_VIDEODRIVER", video);
    EXPECT_EQ(SdlRendererProbe::start(), nullptr) << video;
  }
}

// The child runs for real: with no display to open it answers nothing, at
// once, and the window keeps SDL's own choice.
TEST(SdlRendererProbe, AChildWithoutADisplayAnswersNothing) {
  testing_support::ScopedEnv renderer("SDL_RENDER_DRIVER", "");
  testing_support::ScopedEnv video("SDL_VIDEODRIVER", "x11");
  testing_support::ScopedEnv display("DISPLAY", ":65000");
  testing_support::ScopedEnv wayland("WAYLAND_DISPLAY", "");
  auto probe = SdlRendererProbe::start();
  ASSERT_NE(probe, nullptr);
  // The clock starts after start(), so only the wait inside finding() is measured, and waiting out
  // the full timeout would fail.
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(probe->finding());
  EXPECT_LT(std::chrono::steady_clock::now() - started, SdlRendererProbe::kTimeout);
  // No finding counts as no software rendering.
  EXPECT_FALSE(probe->gpuRendersInSoftware());
  EXPECT_FALSE(probe->finding(std::chrono::milliseconds(0))) << "the same answer when asked again";
}

}  // namespace
