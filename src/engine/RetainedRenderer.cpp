/*
 * Records a frame's draws as plain commands and sends them to the wrapped renderer only in
 * endFrame, once they can be compared with the previous frame's list. Recording first just counts
 * draws that repeat that list, and starts copying at the first difference. At the end findDamage
 * turns the differences into areas, and either drawAreas repaints those or drawWhole replays
 * everything. Textures destroyed in mid-frame are freed after that, and their ids are kept to
 * distrust matching draws in the next frame.
 */
#include "engine/RetainedRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/SequenceDiff.h"

namespace engine {

namespace {

// Past this part of the frame changed, drawing it whole costs no more.
constexpr double kMostOfFrame = 0.6;

// Clamped first, because casting a float beyond int's range is undefined. A NaN would pass through
// the clamp, so reach sorts those out before calling.
int floorOf(float v) {
  return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f)));
}
int ceilOf(float v) {
  return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f)));
}

}  // namespace

RetainedRenderer::RetainedRenderer(Renderer& out) : _out(out) {}

std::uint64_t RetainedRenderer::hashOf(const Command& c) {
  // Each word mixed in whole (splitmix64's finaliser): a draw's words differ
  // in their high bits (floats) as often as in their low ones.
  std::uint64_t words[10];
  // Hashes the same 80 bytes that same compares, so equal commands get equal hashes.
  std::memcpy(words, &c, sizeof words);
  std::uint64_t h = 0;
  for (std::uint64_t w : words) {
    h ^= w + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ull;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebull;
    h ^= h >> 31;
  }
  return h;
}

bool RetainedRenderer::same(const Command& a, const Command& b) {
  static_assert(sizeof(Command) == 10 * sizeof(std::uint64_t), "a draw has no padding bytes");
  // In words, not through memcmp: a call a draw costs more than the compare.
  std::uint64_t x[10], y[10];
  std::memcpy(x, &a, sizeof x);
  std::memcpy(y, &b, sizeof y);
  std::uint64_t differ = 0;
  for (int i = 0; i < 10; ++i) differ |= x[i] ^ y[i];
  return differ == 0;
}

RectI RetainedRenderer::reach(const Command& c) {
  float x0 = c.dest.x, y0 = c.dest.y, x1 = c.dest.x + c.dest.w, y1 = c.dest.y + c.dest.h;
  if (c.rotated) {
    // Half the diagonal reaches the corners at any angle: a 30 by 40 box gives a radius of 25
    // about its centre.
    const float r = std::hypot(c.dest.w, c.dest.h) / 2;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
  }
  // NaN edges reach everything: such a draw is drawn whole or not at all.
  if (!(x0 <= x1) || !(y0 <= y1)) return {-1000000, -1000000, 2000000, 2000000};
  // With x 10.2 and width 5, the left edge is 10 - 1 = 9 and the right one 16 + 1 = 17, so the box
  // is 8 wide.
  RectI box{floorOf(x0) - 1, floorOf(y0) - 1, 0, 0};
  box.w = ceilOf(x1) + 1 - box.x;
  box.h = ceilOf(y1) + 1 - box.y;
  return c.clipped ? intersection(box, c.clip) : box;
}

void RetainedRenderer::destroyTexture(TextureId id) {
  if (id == 0) return;
  // Draws already recorded may still use the texture, and they don't run until endFrame.
  if (_inFrame) {
    _toDestroy.push_back(id);
    return;
  }
  _out.destroyTexture(id);
  _destroyed.push_back(id);
}

void RetainedRenderer::beginFrame(const Color& clear) {
  _frame.clear();
  _clear = clear;
  _inFrame = true;
  _matched = 0;
  // After a texture was freed, an equal command may show other pixels under a reused id, so the
  // frame is recorded in full and findDamage sorts it out.
  _matching = _destroyed.empty();
}

void RetainedRenderer::record(const Command& c) {
  if (!_inFrame) return;
  if (_matching) {
    if (_matched < _last.size() && same(_last[_matched], c)) {
      ++_matched;
      return;
    }
    _matching = false;
    // If 40 draws matched and the next differs, those 40 are copied from the last list before this
    // one is appended. Matching doesn't resume within the frame.
    _frame.assign(_last.begin(), _last.begin() + static_cast<std::ptrdiff_t>(_matched));
  }
  _frame.push_back(c);
}

void RetainedRenderer::draw(TextureId texture, const RectF& source, const RectF& dest,
                            const Color& tint, const RectI* clip) {
  // Id 0 marks a fill in a command, so recording this draw would paint a plain rectangle.
  if (texture == 0) return;
  record({texture, source, dest, tint, clip != nullptr, clip ? *clip : RectI{}, 0, false});
}

void RetainedRenderer::drawRotated(TextureId texture, const RectF& source, const RectF& dest,
                                   float degrees, const Color& tint, const RectI* clip) {
  if (texture == 0) return;
  record({texture, source, dest, tint, clip != nullptr, clip ? *clip : RectI{}, degrees, true});
}

void RetainedRenderer::fill(const RectF& dest, const Color& color, const RectI* clip) {
  record({0, {}, dest, color, clip != nullptr, clip ? *clip : RectI{}, 0, false});
}

bool RetainedRenderer::findDamage(bool unchanged) {
  const int w = _out.width(), h = _out.height();
  if (_whole || w != _lastWidth || h != _lastHeight || !(_clear == _lastClear)) return false;
  _damage.reset(w, h);
  // Returns before reading _last, which endFrame has swapped away by now.
  if (unchanged) return true;
  // A draw of a texture freed since is a change, whatever its id is now.
  _lastGone.assign(_last.size(), false);
  if (!_destroyed.empty()) {
    std::sort(_destroyed.begin(), _destroyed.end());
    for (std::size_t i = 0; i < _last.size(); ++i)
      _lastGone[i] = _last[i].texture != 0 &&
                     std::binary_search(_destroyed.begin(), _destroyed.end(), _last[i].texture);
  }
  const auto sameDraw = [&](std::size_t i, std::size_t j) {
    return !_lastGone[i] && same(_last[i], _frame[j]);
  };
  _diff.keptInOrder(_last, _frame, hashOf, sameDraw, _lastKept, _frameKept);
  // A moved draw damages two places: its old one, to bring back what lay beneath, and its new one.
  for (std::size_t i = 0; i < _last.size(); ++i)
    if (!_lastKept[i]) _damage.add(reach(_last[i]));
  for (std::size_t j = 0; j < _frame.size(); ++j)
    if (!_frameKept[j]) _damage.add(reach(_frame[j]));
  // On a 960 by 640 output the limit is 368640 of 614400 pixels.
  return static_cast<double>(_damage.pixels()) <= kMostOfFrame * w * h;
}

void RetainedRenderer::issue(const Command& c, const RectI* clip) {
  if (c.texture == 0)
    _out.fill(c.dest, c.color, clip);
  else if (c.rotated)
    _out.drawRotated(c.texture, c.source, c.dest, c.degrees, c.color, clip);
  else
    _out.draw(c.texture, c.source, c.dest, c.color, clip);
}

void RetainedRenderer::drawWhole() {
  _out.beginFrame(_clear);
  for (const Command& c : _frame) issue(c, c.clipped ? &c.clip : nullptr);
  _out.endFrame();
  _drawn = Drawn::Whole;
  _drawnPixels = static_cast<long long>(_out.width()) * _out.height();
}

void RetainedRenderer::drawAreas() {
  // Each area is drawn as the whole frame would draw it there: the clear,
  // then every draw that reaches into it, cut to it.
  const std::vector<RectI>& areas = _damage.areas();
  _inArea.resize(areas.size());
  for (std::vector<std::uint32_t>& list : _inArea) list.clear();
  // Going through the draws in frame order keeps each area's list in painting order, which
  // blending depends on.
  for (std::size_t i = 0; i < _frame.size(); ++i) {
    const RectI r = reach(_frame[i]);
    for (std::size_t a = 0; a < areas.size(); ++a)
      if (!isEmpty(intersection(r, areas[a]))) _inArea[a].push_back(static_cast<std::uint32_t>(i));
  }
  // A fill blends over the kept pixels, so a clear colour with alpha below 1 would let the old
  // frame show through.
  const Color opaque{_clear.r, _clear.g, _clear.b, 1};
  for (std::size_t a = 0; a < areas.size(); ++a) {
    const RectI& area = areas[a];
    const RectF whole{static_cast<float>(area.x), static_cast<float>(area.y),
                      static_cast<float>(area.w), static_cast<float>(area.h)};
    _out.fill(whole, opaque, &area);
    for (std::uint32_t i : _inArea[a]) {
      const Command& c = _frame[i];
      // Without the cut to the area, a translucent draw would blend a second time over kept pixels
      // outside it.
      const RectI clip = c.clipped ? intersection(c.clip, area) : area;
      issue(c, &clip);
    }
  }
  _out.endFrame();
  _drawn = areas.empty() ? Drawn::Nothing : Drawn::Areas;
  _drawnPixels = _damage.pixels();
}

void RetainedRenderer::endFrame() {
  if (!_inFrame) return;
  _inFrame = false;
  // Every draw as before: the kept list is this frame's.
  const bool unchanged = _matching && _matched == _last.size();
  // Gives drawWhole a full list in case it is needed after all; the swap further down puts the
  // list back into _last.
  if (unchanged)
    std::swap(_frame, _last);
  else if (_matching)  // the first draws as before, the rest gone
    _frame.assign(_last.begin(), _last.begin() + static_cast<std::ptrdiff_t>(_matched));
  // The damage is checked first, so that beginFrameOver begins a frame only when drawAreas will
  // finish it.
  if (findDamage(unchanged) && _out.beginFrameOver())
    drawAreas();
  else
    drawWhole();
  _whole = false;
  _lastWidth = _out.width();
  _lastHeight = _out.height();
  _lastClear = _clear;
  std::swap(_last, _frame);
  _frame.clear();
  destroyLate();
}

void RetainedRenderer::destroyLate() {
  // Ids freed before this frame have been accounted for. Those freed below were still valid in the
  // list now in _last, so they must stay noted for the next comparison.
  _destroyed.clear();
  for (TextureId id : _toDestroy) {
    _out.destroyTexture(id);
    _destroyed.push_back(id);
  }
  _toDestroy.clear();
}

}  // namespace engine
