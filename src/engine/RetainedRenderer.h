#pragma once

#include <cstdint>
#include <vector>

#include "engine/DamageArea.h"
#include "engine/Renderer.h"
#include "engine/SequenceDiff.h"

namespace engine {

// A Renderer over another that draws only what changed since the last frame.
// A frame's draws are kept until its end and compared with the last frame's:
// where the same draws come in the same order, the pixels are those already
// on the output, which the backend keeps (beginFrameOver: its own surface in
// software, a target texture on a GPU). Only the areas where a draw is new,
// gone or changed are cleared and drawn again, every draw that reaches into
// them cut to them; a frame with no change draws nothing and shows the last.
// So the paper's grids and landed marks, and every panel that holds still,
// are drawn once and stay, whatever is animated over them.
//
// Exact: a pixel outside the areas is reached by the same draws in the same
// order as before, and the backend draws a pixel the same whatever clip
// cuts the draw elsewhere. A frame is drawn whole when the output's size or
// the clear colour changed, when the backend kept nothing, or when most of
// it changed anyway.
class RetainedRenderer final : public Renderer {
 public:
  // `out` must outlive this renderer.
  explicit RetainedRenderer(Renderer& out);

  int width() const override { return _out.width(); }
  int height() const override { return _out.height(); }
  TextureId createTexture(const Image& image) override { return _out.createTexture(image); }
  void destroyTexture(TextureId id) override;
  void beginFrame(const Color& clear) override;
  void draw(TextureId texture, const RectF& source, const RectF& dest, const Color& tint,
            const RectI* clip) override;
  void drawRotated(TextureId texture, const RectF& source, const RectF& dest, float degrees,
                   const Color& tint, const RectI* clip) override;
  void fill(const RectF& dest, const Color& color, const RectI* clip) override;
  void endFrame() override;
  Image capture() override { return _out.capture(); }

  // The next frame is drawn whole.
  void redrawAll() { _whole = true; }

  // What the last frame drew again (tests and benchmarks).
  enum class Drawn { Nothing, Areas, Whole };
  Drawn lastDrawn() const { return _drawn; }
  long long lastDrawnPixels() const { return _drawnPixels; }

 private:
  struct Command {
    TextureId texture = 0;  // 0: a fill
    RectF source, dest;
    Color color;
    int clipped = 0;  // no padding: compared as bytes
    RectI clip;       // zero when not clipped
    float degrees = 0;
    int rotated = 0;
  };
  // Bit for bit: a -0 for a 0 counts as a change, which only draws more.
  static bool same(const Command& a, const Command& b);
  static std::uint64_t hashOf(const Command& c);
  // The pixels a draw may touch, conservatively: its box widened to whole
  // pixels and one more, turned ones the circle about their centre, cut by
  // its clip.
  static RectI reach(const Command& c);
  void record(const Command& c);
  // Whether the frame differs from the last in a few areas only (in
  // _damage); `unchanged`: its draws are known to be the last frame's.
  bool findDamage(bool unchanged);
  void drawWhole();
  void drawAreas();
  void issue(const Command& c, const RectI* clip);
  void destroyLate();

  Renderer& _out;
  bool _inFrame = false;
  bool _whole = true;  // nothing drawn yet
  Color _clear, _lastClear;
  int _lastWidth = 0, _lastHeight = 0;
  // While a frame's draws match the last frame's one for one, they are only
  // counted (_matched): a frame that changes nothing copies none.
  std::vector<Command> _frame, _last;
  std::size_t _matched = 0;
  bool _matching = false;
  std::vector<bool> _lastKept, _frameKept, _lastGone;
  // Destroyed during a frame: freed once its draws have run. Those freed
  // since the last frame count as changed in its draws: an id may be reused.
  std::vector<TextureId> _toDestroy, _destroyed;
  SequenceDiff _diff;
  std::vector<std::vector<std::uint32_t>> _inArea;  // the draws reaching each area
  DamageArea _damage;
  Drawn _drawn = Drawn::Whole;
  long long _drawnPixels = 0;
};

}  // namespace engine
