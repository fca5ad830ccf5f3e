// RetainedRenderer passes on only what changed: nothing for a frame like the
// last, the clear and the draws reaching a changed area (cut to it) for a
// change, the whole frame when the output cannot be drawn over or changed
// size or clear colour; a texture freed and its id reused is a change.

#include <gtest/gtest.h>

#include <vector>

#include "engine/RetainedRenderer.h"

namespace {

using engine::RectF;
using engine::RectI;
using engine::RetainedRenderer;

// Records what reaches the output; it keeps frames while `keeps`.
class Output final : public engine::Renderer {
 public:
  struct Call {
    engine::TextureId texture;  // 0: a fill
    RectF dest;
    bool clipped;
    RectI clip;
  };
  int width() const override { return w; }
  int height() const override { return h; }
  engine::TextureId createTexture(const engine::Image&) override { return reuse ? reuse : ++ids; }
  void destroyTexture(engine::TextureId) override {}
  void beginFrame(const engine::Color&) override { calls.clear(), whole = true; }
  bool beginFrameOver() override {
    if (!keeps) return false;
    calls.clear(), whole = false;
    return true;
  }
  void draw(engine::TextureId texture, const RectF&, const RectF& dest, const engine::Color&,
            const RectI* clip) override {
    calls.push_back({texture, dest, clip != nullptr, clip ? *clip : RectI{}});
  }
  void fill(const RectF& dest, const engine::Color&, const RectI* clip) override {
    calls.push_back({0, dest, clip != nullptr, clip ? *clip : RectI{}});
  }
  void endFrame() override { ++frames; }
  engine::Image capture() override { return {}; }

  int w = 1000, h = 1000, frames = 0;
  bool keeps = true, whole = false;
  engine::TextureId ids = 0, reuse = 0;
  std::vector<Call> calls;
};

struct Fixture {
  Output out;
  RetainedRenderer retained{out};
  engine::TextureId a = retained.createTexture({}), b = retained.createTexture({});
  void frame(float bx, engine::Color clear = {0, 0, 0, 1}) {
    retained.beginFrame(clear);
    retained.draw(a, {}, {0, 0, 1000, 1000}, {1, 1, 1, 1}, nullptr);  // a backdrop
    retained.draw(b, {}, {bx, 10, 10, 10}, {1, 1, 1, 1}, nullptr);
    retained.endFrame();
  }
};

TEST(RetainedRenderer, AFrameLikeTheLastPassesNothingOn) {
  Fixture f;
  f.frame(10);
  EXPECT_TRUE(f.out.whole);
  EXPECT_EQ(f.out.calls.size(), 2u);
  f.frame(10);
  EXPECT_FALSE(f.out.whole);
  EXPECT_TRUE(f.out.calls.empty());
  EXPECT_EQ(f.out.frames, 2) << "the kept frame is still presented";
  EXPECT_EQ(f.retained.lastDrawn(), RetainedRenderer::Drawn::Nothing);
}

TEST(RetainedRenderer, AMovedDrawRedrawsWhereItWasAndIsCutToThere) {
  Fixture f;
  f.frame(10);
  f.frame(600);  // far enough for two areas, not one around both
  ASSERT_FALSE(f.out.whole);
  EXPECT_EQ(f.retained.lastDrawn(), RetainedRenderer::Drawn::Areas);
  // Each of the two areas (old and new place, a pixel around): the clear
  // and the backdrop, and in the new one the moved draw, all cut to it.
  ASSERT_EQ(f.out.calls.size(), 5u);
  const RectI before{9, 9, 12, 12};
  EXPECT_EQ(f.out.calls[0].texture, 0);
  for (int i : {0, 1}) {
    EXPECT_TRUE(f.out.calls[i].clipped);
    EXPECT_EQ(f.out.calls[i].clip.x, before.x);
    EXPECT_EQ(f.out.calls[i].clip.w, before.w);
  }
  EXPECT_EQ(f.out.calls[1].texture, f.a) << "the draw is gone from where it was";
  EXPECT_EQ(f.out.calls[2].texture, 0);
  EXPECT_EQ(f.out.calls[3].texture, f.a);
  EXPECT_EQ(f.out.calls[4].texture, f.b);
  EXPECT_EQ(f.out.calls[4].clip.x, 599);
  EXPECT_EQ(f.retained.lastDrawnPixels(), 2 * 12 * 12);
}

TEST(RetainedRenderer, TheWholeFrameWhenTheOutputCannotKeepItOrChanged) {
  const struct {
    const char* why;
    void (*change)(Fixture&);
  } cases[] = {
      {"kept nothing", [](Fixture& f) { f.out.keeps = false; }},
      {"a new size", [](Fixture& f) { f.out.w = 120; }},
      {"asked to", [](Fixture& f) { f.retained.redrawAll(); }},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.frame(10);
    c.change(f);
    f.frame(10);
    EXPECT_TRUE(f.out.whole) << c.why;
    EXPECT_EQ(f.out.calls.size(), 2u) << c.why;
  }
  Fixture f;
  f.frame(10);
  f.frame(10, {1, 0, 0, 1});
  EXPECT_TRUE(f.out.whole) << "another clear colour";
}

TEST(RetainedRenderer, ATextureFreedAndItsIdReusedIsAChange) {
  Fixture f;
  f.frame(10);
  f.retained.destroyTexture(f.b);
  f.out.reuse = f.b;  // the output hands the id out again, for other texels
  ASSERT_EQ(f.retained.createTexture({}), f.b);
  f.frame(10);
  EXPECT_EQ(f.retained.lastDrawn(), RetainedRenderer::Drawn::Areas);
  f.frame(10);
  EXPECT_EQ(f.retained.lastDrawn(), RetainedRenderer::Drawn::Nothing);
}

}  // namespace
