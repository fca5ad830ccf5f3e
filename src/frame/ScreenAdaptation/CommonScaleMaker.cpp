/*
 * Scales a UI root by screen-to-design ratios, then rewrites chosen children so that the root's
 * stretch reaches them differently. apply() puts back what an earlier run saved, computes the
 * ratios and hands over to scaleSetting(), which saves each transform before changing it. The
 * corrections work against the root's scale: dividing by an axis ratio cancels a stretch, and
 * multiplying by the uniform ratio r leaves plain uniform scaling. Each pass starts from the
 * current value, so a child in two lists is corrected twice.
 */
#include "frame/ScreenAdaptation/CommonScaleMaker.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace frame {

namespace {
// Whole pixels, truncated toward zero.
int pixels(float value) {
  return static_cast<int>(value);
}
// Null for an object without a sprite; callers then correct its scale instead of its width and
// height.
ui::UIWidget* spriteOf(engine::Transform& t) {
  return t.gameObject().getComponent<ui::UISprite>();
}
}  // namespace

// Long side over short side, so orientation drops out: 960 by 640 and 640 by 960 both give 1.5.
float CommonScaleMaker::getRatio(float width, float height) {
  return std::max(width, height) / std::min(width, height);
}

float CommonScaleMaker::uniformRatio(const ui::DesignScreen& screen) const {
  // Turned a quarter against the design, the long-side rule would take the
  // ratio of the side that is short on the screen and lay the content out
  // larger than the screen; the smaller ratio keeps all of it in view.
  const bool designLandscape = _fWidth > _fHeight;
  const bool screenLandscape = screen.pixelWidth() > screen.pixelHeight();
  // A 640 by 960 design on a 1920 by 1080 screen has ratios 3 and 1.125 and takes 1.125.
  if (designLandscape != screenLandscape) return std::min(_fWidthRatio, _fHeightRatio);
  // A 960 by 640 design on 1920 by 1080 compares 1.5 with 1.78 and takes the height ratio 1.6875,
  // not the width's 2.
  return checkIsWide() ? _fHeightRatio : _fWidthRatio;
}

void CommonScaleMaker::save(engine::Transform& t) {
  // The first record wins, so a transform met in several lists keeps its untouched values.
  for (const Saved& s : _saved)
    if (s.transform.get() == &t) return;
  Saved s;
  s.transform = &t;
  s.scale = t.localScale;
  s.position = t.localPosition;
  if (ui::UIWidget* sprite = spriteOf(t)) {
    s.sprite = sprite;
    s.width = sprite->width;
    s.height = sprite->height;
  }
  if (auto* panel = t.gameObject().getComponent<ui::UIPanel>()) {
    s.panel = panel;
    s.clipRange = panel->clipRange;
  }
  _saved.push_back(s);
}

void CommonScaleMaker::restore() {
  for (const Saved& s : _saved) {
    if (!s.transform) continue;
    s.transform->localScale = s.scale;
    s.transform->localPosition = s.position;
    if (s.sprite) {
      s.sprite->width = s.width;
      s.sprite->height = s.height;
    }
    if (s.panel) s.panel->clipRange = s.clipRange;
  }
  // Emptied so that the coming run records the restored values afresh.
  _saved.clear();
}

void CommonScaleMaker::apply() {
  restore();
  _bIgnoreLabelStretch = _bIgnoreLabelStretchX;
  _trTrans = &transform();
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const float sw = screen.pixelWidth();
  const float sh = screen.pixelHeight();
  _fBaseRatio = getRatio(_fWidth, _fHeight);
  _fScreenRatio = getRatio(sw, sh);
  _fWidthRatio = sw / _fWidth;
  _fHeightRatio = sh / _fHeight;
  scaleSetting();
  // Activated after scaling, so whatever runs on activation meets the final sizes.
  if (!gameObject().activeSelf()) gameObject().setActive(true);
}

void CommonScaleMaker::scaleSetting() {
  engine::Transform& root = *_trTrans;
  save(root);
  const ui::DesignScreen& screen = ui::DesignScreen::current();
  const glm::vec3 before = root.localScale;
  glm::vec3 s = before;
  const float rX = _fWidthRatio;
  const float rY = _fHeightRatio;

  float r = 1;
  if (!(_fBaseRatio == _fScreenRatio && _fHeight == screen.pixelHeight())) {
    r = uniformRatio(screen);
    s.x *= r;
    s.y *= r;
    if (_bIs3D) s.z *= r;
    _fRatio = r;
  }
  // A stretched axis starts again from `before`, so its own ratio replaces r instead of
  // multiplying it.
  if (_bStretchX) {
    s.x = rX * before.x;
    _fRatio = rX;
  }
  if (_bStretchY) {
    s.y = rY * before.y;
    _fRatio = rY;
  }
  root.localScale = s;
  _fUniformRatio = r;

  if (_panel) {
    engine::Transform& t = _panel->transform();
    save(t);
    // Each axis uses its screen ratio if its clip range is to stretch, else r; the same factor
    // moves the panel unless its position is fixed.
    const float fx = _bStretchClipRangeX ? rX : r;
    const float fy = _bStretchClipRangeY ? rY : r;
    if (!_bPanelPostionFixed) {
      t.localPosition.x *= fx;
      t.localPosition.y *= fy;
    }
    _panel->clipRange.z *= fx;
    _panel->clipRange.w *= fy;
  }

  for (auto& ref : _trDontStretch) {
    if (!ref) continue;
    save(*ref);
    if (ui::UIWidget* sprite = spriteOf(*ref)) {
      // With rX 2 and r 1.6875, a width of 100 becomes 84, which the root's scale of 2 shows as
      // 168, about 100 times r.
      if (_bStretchX) sprite->width = pixels(sprite->width / rX * r);
      if (_bStretchY) sprite->height = pixels(sprite->height / rY * r);
    } else {
      if (_bStretchX) ref->localScale.x = ref->localScale.x / rX * r;
      if (_bStretchY) ref->localScale.y = ref->localScale.y / rY * r;
    }
  }

  for (auto& ref : _trOriginalSize) {
    if (!ref) continue;
    save(*ref);
    if (ui::UIWidget* sprite = spriteOf(*ref)) {
      // Cancels the whole stretch: 100 becomes 50, shown as 100 under a root scaled by 2.
      if (_bStretchX) sprite->width = pixels(sprite->width / rX);
      if (_bStretchY) sprite->height = pixels(sprite->height / rY);
    } else {
      if (_bStretchX) ref->localScale.x /= rX;
      if (_bStretchY) ref->localScale.y /= rY;
    }
  }

  for (auto& ref : _trDontStretchPos) {
    if (!ref) continue;
    save(*ref);
    if (ui::UIWidget* sprite = spriteOf(*ref)) {
      // Size and position are corrected on both axes, whatever the stretch flags say.
      sprite->width = pixels(sprite->width / rX * r);
      sprite->height = pixels(sprite->height / rY * r);
    } else {
      ref->localScale.x = ref->localScale.x / rX * r;
      ref->localScale.y = ref->localScale.y / rY * r;
    }
    ref->localPosition.x = ref->localPosition.x / rX * r;
    ref->localPosition.y = ref->localPosition.y / rY * r;
  }

  // Sprites included: this list works on the scale only.
  for (auto& ref : _trDontStretchX) {
    if (!ref) continue;
    save(*ref);
    ref->localScale.x = ref->localScale.x / rX * r;
  }

  // The reverse correction, for a root scaled by r: the child ends up scaled by rX across.
  for (auto& ref : _trStretchX) {
    if (!ref) continue;
    save(*ref);
    if (ui::UIWidget* sprite = spriteOf(*ref))
      sprite->width = pixels(rX * (sprite->width / r));
    else
      ref->localScale.x = ref->localScale.x / r * rX;
  }

  if (_bIgnoreLabelStretchX || _bIgnoreLabelStretchY) {
    // Labels are corrected by scale, and one already corrected through a list above is corrected
    // again.
    for (ui::UILabel* label : root.gameObject().getComponentsInChildren<ui::UILabel>(true)) {
      engine::Transform& t = label->transform();
      save(t);
      if (_bIgnoreLabelStretchX) t.localScale.x = t.localScale.x / rX * r;
      if (_bIgnoreLabelStretchY) t.localScale.y = t.localScale.y / rY * r;
    }
  }
}

}  // namespace frame
