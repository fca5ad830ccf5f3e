#include "ui/SceneDrawer.h"
#include "ui/UIRoot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/LabelText.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIPanel.h"
#include "ui/UIWidget.h"

namespace ui {
namespace {

// How far ahead of the walk the nodes of the last one are looked for.
constexpr std::size_t kNodesAhead = 16;

// Beyond this a template's text size is no size a popup shows.
constexpr int kMaxWarmSize = 200;

// std::lround's rounding, halves away from zero, without the library call
// (it is made for every edge of every draw).
int snap(float v) {
  if (!(std::abs(v) < 8388608.0f)) return static_cast<int>(std::lround(v));  // 2^23: whole already
  const int whole = static_cast<int>(v);
  const float rest = v - static_cast<float>(whole);  // exact below 2^23
  return whole + (rest >= 0.5f) - (rest <= -0.5f);
}

// Edges of a rectangle in whole pixels, so that neighbouring pieces (the
// nine slices, cells of a road) share edges instead of overlapping by a blend.
struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox pixelBox(float centreX, float centreY, float width, float height) {
  return {snap(centreX - width / 2), snap(centreY - height / 2), snap(centreX + width / 2),
          snap(centreY + height / 2)};
}

engine::RectF rectOf(int x0, int y0, int x1, int y1) {
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
          static_cast<float>(y1 - y0)};
}

// Splits `length` pixels into the two fixed ends and the stretched middle;
// ends that do not fit shrink together.
std::array<int, 4> slices(int start, int end, int head, int tail) {
  const int length = end - start;
  if (head + tail > length && head + tail > 0) {
    const int shrunk = snap(static_cast<float>(head) * length / static_cast<float>(head + tail));
    tail = length - shrunk;
    head = shrunk;
  }
  return {start, start + head, end - tail, end};
}

}  // namespace

SceneDrawer::SceneDrawer(engine::Renderer& renderer, const SpriteAtlas& atlas,
                         engine::TextRenderer* text)
    : _renderer(renderer), _atlas(atlas), _text(text), _scale(atlas.scale()) {}

SceneDrawer::SceneDrawer(engine::Renderer& renderer, SpriteAtlas& atlas,
                         engine::TextRenderer* text, SoleUser)
    : SceneDrawer(renderer, static_cast<const SpriteAtlas&>(atlas), text) {
  _soleAtlas = &atlas;
}

SceneDrawer::~SceneDrawer() {
  for (auto& [name, id] : _sprites) _renderer.destroyTexture(id);
  for (auto& [key, entry] : _texts) _renderer.destroyTexture(entry.texture);
}

SceneDrawer::Kind SceneDrawer::kindOf(const engine::Component& component) {
  // A class's name is one string for its life: its address keys the class.
  const void* key = component.typeName().data();
  auto it = _kinds.find(key);
  if (it != _kinds.end()) return it->second;
  Kind kind = Kind::Other;
  if (dynamic_cast<const UISprite*>(&component))
    kind = Kind::Sprite;
  else if (dynamic_cast<const UILabel*>(&component))
    kind = Kind::Label;
  else if (dynamic_cast<const UIPanel*>(&component))
    kind = Kind::Panel;
  else if (dynamic_cast<const engine::Camera*>(&component))
    kind = Kind::Camera;
  return _kinds.emplace(key, kind).first->second;
}

void SceneDrawer::collect(engine::GameObject& object, int panelDepth,
                          const std::optional<WorldRect>& clip, bool placedAsBefore, Node* parent,
                          std::vector<Item>& out) {
  // Objects destroyed this frame live on until its end, but are gone already.
  if (!object.activeInHierarchy() || object.isTemplate() || object.isDestroyed()) return;
  const engine::Transform& t = object.transform();
  Node& node = nodeOf(t);
  Placement& place = node.place;
  this->place(place, t, placedAsBefore);
  // A window found before the object last moved is no longer its own.
  if (!place.same) node.panelClip.panel = nullptr;
  if (node.componentsStamp != object.componentsStamp()) findParts(node, object);
  bool widgets = false;
  const UIPanel* panel = nullptr;
  for (const Part& part : node.parts) {
    if (part.component->destroyPending()) continue;
    widgets |= part.kind == Kind::Sprite || part.kind == Kind::Label;
    if (part.kind == Kind::Panel && !panel) panel = static_cast<const UIPanel*>(part.component);
    if (part.kind == Kind::Camera) _cameras.push_back(static_cast<engine::Camera*>(part.component));
  }
  std::optional<WorldRect> ownClip = clip;
  if (panel && panel->enabled()) {
    panelDepth = panel->depth;
    if (auto r = clipOf(node.panelClip, *panel, place.same))
      ownClip = clip ? clip->intersect(*r) : *r;
  }
  if (widgets) {
    if (!place.world) {
      // As Transform::position() finds it, to the bit, so that edges round
      // as they always have: the parent's matrix times the local position.
      place.position = parent ? glm::vec3(worldMatrix(*parent) * glm::vec4(t.localPosition, 1.0f))
                              : t.localPosition;
      const glm::quat q = t.rotation();
      // y up in the world, down on the screen.
      place.degrees = -glm::degrees(2.0f * std::atan2(q.z, q.w));
      place.scale = t.lossyScale();
      place.world = true;
    }
    for (Part& part : node.parts) {
      if (part.kind != Kind::Sprite && part.kind != Kind::Label) continue;
      if (part.component->destroyPending()) continue;
      const auto* widget = static_cast<const UIWidget*>(part.component);
      // A fully clear widget (a road's sizing background) shows nothing.
      if (!widget->enabled() || widget->color.a <= 0) continue;
      out.push_back({widget, &part, object.layer(), panelDepth, widget->depth, ownClip,
                     place.position, place.scale, place.degrees});
    }
  }
  const bool same = place.same;
  for (engine::Transform* child : t.children())
    collect(child->gameObject(), panelDepth, ownClip, same, &node, out);
}

const glm::mat4& SceneDrawer::worldMatrix(Node& node) {
  // Kept while the node is placed as before: its and its parents' locals.
  if (!node.place.matrixKnown) {
    node.place.matrix = node.transform->localToWorldMatrix();
    node.place.matrixKnown = true;
  }
  return node.place.matrix;
}

SceneDrawer::Node& SceneDrawer::nodeOf(const engine::Transform& t) {
  if (!_treeChanged) {
    if (_walked < _nodes.size() && _nodes[_walked]->transform == &t) return *_nodes[_walked++];
    // From here the walk differs from the last: its other nodes are met
    // from `_rest`, in their order, a few skipped at a time.
    _treeChanged = true;
    _rest.assign(std::make_move_iterator(_nodes.begin() + static_cast<std::ptrdiff_t>(_walked)),
                 std::make_move_iterator(_nodes.end()));
    _restAt = 0;
    _nodes.resize(_walked);
  }
  ++_walked;
  // A node made or gone shifts the rest by a few: they are looked for a
  // few ahead, and those skipped are found by transform should they come.
  const std::size_t ahead = std::min(_rest.size(), _restAt + kNodesAhead);
  for (std::size_t i = _restAt; i < ahead; ++i) {
    if (_rest[i]->transform != &t) continue;
    for (std::size_t skipped = _restAt; skipped < i; ++skipped)
      _unmet.emplace(_rest[skipped]->transform, std::move(_rest[skipped]));
    _restAt = i + 1;
    return *_nodes.emplace_back(std::move(_rest[i]));
  }
  if (auto it = _unmet.find(&t); it != _unmet.end()) {
    _nodes.push_back(std::move(it->second));
    _unmet.erase(it);
    return *_nodes.back();
  }
  Node& node = *_nodes.emplace_back(std::make_unique<Node>());
  node.transform = &t;
  return node;
}

void SceneDrawer::place(Placement& place, const engine::Transform& t, bool placedAsBefore) {
  // Where an object is follows from its own and its parents' local values
  // alone: while none of them changed, neither did it.
  place.same = placedAsBefore && place.known && place.parent == t.parent() &&
               place.localPosition == t.localPosition && place.localRotation == t.localRotation &&
               place.localScale == t.localScale;
  if (!place.same) {
    place.known = true;
    place.world = false;
    place.matrixKnown = false;
    place.parent = t.parent();
    place.localPosition = t.localPosition;
    place.localRotation = t.localRotation;
    place.localScale = t.localScale;
  }
}

std::optional<WorldRect> SceneDrawer::clipOf(PanelClip& cache, const UIPanel& panel,
                                             bool placedAsBefore) {
  if (placedAsBefore && cache.panel == &panel && cache.clipping == panel.clipping &&
      cache.range == panel.clipRange && cache.offset == panel.clipOffset)
    return cache.clip;
  cache = {&panel, panel.clipping, panel.clipRange, panel.clipOffset, panel.worldClip()};
  return cache.clip;
}

void SceneDrawer::findParts(Node& node, const engine::GameObject& object) {
  node.componentsStamp = object.componentsStamp();
  node.parts.clear();
  for (const auto& component : object.components()) {
    const Kind kind = kindOf(*component);
    if (kind == Kind::Other) continue;
    node.parts.push_back({component.get(), kind, {}, {}});
  }
}

void SceneDrawer::draw(engine::World& world) {
  _width = _renderer.width();
  _height = _renderer.height();
  std::vector<Item>& items = _items;
  items.clear();
  _cameras.clear();
  _walked = 0;
  _treeChanged = false;
  for (engine::GameObject* root : world.rootObjects())
    collect(*root, 0, std::nullopt, /*placedAsBefore*/ true, nullptr, items);

  // Objects gone from the scene are forgotten.
  _nodes.resize(_walked);
  _rest.clear();
  _unmet.clear();
  sortItems();

  for (auto& [key, entry] : _texts) entry.used = false;

  // Nothing drawn yet: the first frame's sprites are drawn side by side while
  // it starts on its text.
  if (_sprites.empty()) {
    std::vector<std::string> names;
    for (std::uint32_t i : _order)
      if (const Item& item = items[i]; item.part->kind == Kind::Sprite)
        names.push_back(static_cast<const UISprite*>(item.widget)->spriteName);
    _atlas.prepare(std::move(names));
  }

  std::vector<engine::Camera*>& cameras = _cameras;
  if (cameras.empty()) {
    const View view{{0, 0}, _scale};
    for (std::uint32_t i : _order) drawItem(items[i], view);
  } else {
    std::erase_if(cameras, [](engine::Camera* c) { return !c->enabled(); });
    // Cameras of one depth draw in the order they were made.
    std::sort(cameras.begin(), cameras.end(), [](engine::Camera* a, engine::Camera* b) {
      if (a->depth != b->depth) return a->depth < b->depth;
      return a->serial() < b->serial();
    });
    for (engine::Camera* camera : cameras) {
      const glm::vec3 at = camera->transform().position();
      const View view{{at.x, at.y}, camera->pixelsPerUnit(_height)};
      for (std::uint32_t i : _order)
        if (camera->drawsLayer(items[i].layer)) drawItem(items[i], view);
    }
  }

  // The first frame is the start-up's: sizes are opened ahead from the next.
  if (_text && !_templateFontsCollected)
    collectTemplateFonts(world, cameras.empty() ? _scale : cameras.back()->pixelsPerUnit(_height));
  else
    warmOneFont();

  // Text no longer on screen gives its texture back; the text renderer keeps
  // its own cache should the line come back.
  for (auto it = _texts.begin(); it != _texts.end();) {
    if (it->second.used) {
      ++it;
    } else {
      _renderer.destroyTexture(it->second.texture);
      it = _texts.erase(it);
    }
  }
}

void SceneDrawer::sortItems() {
  // By panel depth, then widget depth, then the order met. Frame after
  // frame the depths tend to come in as before, and so the order.
  const std::size_t count = _items.size();
  bool same = _depths.size() == count;
  _depths.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::pair<int, int> depths{_items[i].panelDepth, _items[i].depth};
    same = same && _depths[i] == depths;
    _depths[i] = depths;
  }
  if (same && _order.size() == count) return;
  _order.resize(count);
  for (std::size_t i = 0; i < count; ++i) _order[i] = static_cast<std::uint32_t>(i);
  std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (_depths[a] != _depths[b]) return _depths[a] < _depths[b];
    return a < b;
  });
}

void SceneDrawer::collectTemplateFonts(engine::World& world, float pixelsPerUnit) {
  _templateFontsCollected = true;
  // A template's root is scaled by its UIRoot only once it is copied: the
  // live root's scale stands for it.
  float rootScale = 0;
  for (engine::GameObject* root : world.rootObjects())
    if (root->getComponent<UIRoot>()) rootScale = std::abs(root->transform().lossyScale().y);
  if (rootScale <= 0) return;
  for (engine::GameObject* root : world.templateRoots()) {
    const float own = std::abs(root->transform().lossyScale().y);
    if (own <= 0) continue;
    for (const UILabel* label : root->getComponentsInChildren<UILabel>(/*includeInactive*/ true)) {
      const float scale =
          std::abs(label->transform().lossyScale().y) / own * rootScale * pixelsPerUnit;
      const int size = snap(static_cast<float>(label->fontSize) * scale);
      const bool known =
          std::any_of(_fontsToWarm.begin(), _fontsToWarm.end(),
                      [&](const FontToWarm& f) { return f.size == size && f.bold == label->bold; });
      if (!known && size > 0 && size <= kMaxWarmSize)
        _fontsToWarm.push_back({size, label->bold, label->text + " 0123456789"});
    }
  }
}

void SceneDrawer::warmOneFont() {
  if (!_text || _fontsToWarm.empty()) return;
  const FontToWarm font = _fontsToWarm.back();
  _fontsToWarm.pop_back();
  _text->render(font.sample, font.size, font.bold);
}

std::optional<engine::RectI> SceneDrawer::pixelClip(const WorldRect& clip, const View& view) const {
  const float halfW = _width / 2.0f;
  const float halfH = _height / 2.0f;
  const int x0 = snap(halfW + (clip.x0 - view.centre.x) * view.pixelsPerUnit);
  const int x1 = snap(halfW + (clip.x1 - view.centre.x) * view.pixelsPerUnit);
  const int y0 = snap(halfH - (clip.y1 - view.centre.y) * view.pixelsPerUnit);
  const int y1 = snap(halfH - (clip.y0 - view.centre.y) * view.pixelsPerUnit);
  return engine::RectI{x0, y0, x1 - x0, y1 - y0};
}

void SceneDrawer::drawItem(const Item& item, const View& view) {
  std::optional<engine::RectI> pixels;
  if (item.clip) {
    pixels = pixelClip(*item.clip, view);
    if (pixels->w <= 0 || pixels->h <= 0) return;
  }
  const engine::RectI* clip = pixels ? &*pixels : nullptr;
  const glm::vec3 p = item.position;
  // Pixels per local unit of the widget.
  const glm::vec3 scale = glm::abs(item.scale) * view.pixelsPerUnit;
  const float cx = _width / 2.0f + (p.x - view.centre.x) * view.pixelsPerUnit;
  const float cy = _height / 2.0f - (p.y - view.centre.y) * view.pixelsPerUnit;

  if (item.part->kind == Kind::Label) {
    drawLabel(static_cast<const UILabel&>(*item.widget), item.part->layout, {cx, cy}, scale, clip);
    return;
  }

  const auto* sprite = static_cast<const UISprite*>(item.widget);
  const SpriteLook& found = lookOf(*sprite, item.part->look);
  const Sprite* look = found.look;
  if (!look) {
    if (_unknown.insert(sprite->spriteName).second)
      engine::Log::warning("no sprite named \"" + sprite->spriteName + "\" in the atlas");
    return;
  }
  const engine::TextureId texture = found.texture;
  if (!texture) return;
  const PixelBox box = pixelBox(cx, cy, static_cast<float>(sprite->width) * scale.x,
                                static_cast<float>(sprite->height) * scale.y);
  if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
  // Off the screen (another camera's part of the world): nothing to draw.
  if (box.x1 <= 0 || box.y1 <= 0 || box.x0 >= _width || box.y0 >= _height) return;
  const engine::Color& tint = sprite->color;
  // Turned about z (a spinner).
  const float degrees = item.degrees;
  if (!look->stretchable() && std::abs(degrees) > 0.01f) {
    _renderer.drawRotated(texture, {}, rectOf(box.x0, box.y0, box.x1, box.y1), degrees, tint, clip);
    return;
  }
  if (!look->stretchable()) {
    // Drawn at the atlas's scale, the box differs from the image by the
    // rounding of its edges at most: keep the texels 1:1 then, which is both
    // sharper and a plain copy instead of a resampling.
    const int iw = look->image.width, ih = look->image.height;
    if (std::abs(box.x1 - box.x0 - iw) <= 1 && std::abs(box.y1 - box.y0 - ih) <= 1) {
      const int x0 = snap(cx - iw / 2.0f), y0 = snap(cy - ih / 2.0f);
      _renderer.draw(texture, {}, rectOf(x0, y0, x0 + iw, y0 + ih), tint, clip);
      return;
    }
    _renderer.draw(texture, {}, rectOf(box.x0, box.y0, box.x1, box.y1), tint, clip);
    return;
  }

  // Nine slices: the corners keep their texels 1:1, the edges stretch one
  // way and the centre both.
  const int iw = look->image.width;
  const int ih = look->image.height;
  const auto texels = [](float border, int pixels, float units) {
    return units > 0 ? snap(border * static_cast<float>(pixels) / units) : 0;
  };
  const int left = texels(look->border.left, iw, look->size.x);
  const int right = texels(look->border.right, iw, look->size.x);
  const int top = texels(look->border.top, ih, look->size.y);
  const int bottom = texels(look->border.bottom, ih, look->size.y);
  const std::array<int, 4> sx{0, left, iw - right, iw};
  const std::array<int, 4> sy{0, top, ih - bottom, ih};
  const std::array<int, 4> dx = slices(box.x0, box.x1, left, right);
  const std::array<int, 4> dy = slices(box.y0, box.y1, top, bottom);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
      if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
      _renderer.draw(texture, rectOf(sx[col], sy[row], sx[col + 1], sy[row + 1]),
                     rectOf(dx[col], dy[row], dx[col + 1], dy[row + 1]), tint, clip);
    }
}

void SceneDrawer::drawLabel(const UILabel& label, LabelLayout& kept, glm::vec2 centre,
                            glm::vec3 scale, const engine::RectI* clip) {
  if (!_text || label.text.empty()) return;
  const int size = snap(static_cast<float>(label.fontSize) * scale.y);
  if (size <= 0) return;
  const int gap = snap(static_cast<float>(label.spacingY) * scale.y);
  const float boxWidth = static_cast<float>(label.width) * scale.x;
  const LabelLayout& layout = layoutOf(label, kept, size, gap, boxWidth);

  const float top = label.verticalAlignment == UILabel::VerticalAlignment::Top
                        ? centre.y - static_cast<float>(label.height) * scale.y / 2
                        : centre.y - layout.blockHeight / 2.0f;
  int y = snap(top);
  for (const LabelLayout::Line& line : layout.lines) {
    float left = centre.x - line.width / 2.0f;
    if (label.alignment == UILabel::Alignment::Left) left = centre.x - boxWidth / 2;
    if (label.alignment == UILabel::Alignment::Right) left = centre.x + boxWidth / 2 - line.width;
    int x = snap(left);
    const bool visible = y < _height && y + line.height > 0 && x < _width && x + line.width > 0;
    for (const LabelLayout::Piece& piece : line.pieces) {
      const engine::TextureId texture = visible ? textTexture(piece.image) : 0;
      // Keep glyphs 1:1 with their texels: each piece takes its image's size.
      // Colour glyphs keep their colours; the label's alpha still fades them.
      const engine::Color tint =
          piece.image->ownColours ? engine::Color{1, 1, 1, piece.color.a} : piece.color;
      if (texture)
        _renderer.draw(texture, {}, rectOf(x, y, x + piece.image->width, y + piece.image->height),
                       tint, clip);
      x += piece.image->width;
    }
    y += line.height + gap;
  }
}

const SceneDrawer::LabelLayout& SceneDrawer::layoutOf(const UILabel& label, LabelLayout& layout,
                                                      int size, int gap, float boxWidth) {
  // Checked against the whole input: the lines are the label's as it is now.
  if (layout.size == size && layout.gap == gap && layout.boxWidth == boxWidth &&
      layout.bold == label.bold && layout.wrap == label.wrap &&
      layout.shrink == label.shrinkToFit && layout.encoded == label.supportEncoding && layout.color == label.color &&
      layout.text == label.text)
    return layout;
  layout.text = label.text;
  layout.color = label.color;
  layout.size = size;
  layout.gap = gap;
  layout.boxWidth = boxWidth;
  layout.bold = label.bold;
  layout.wrap = label.wrap;
  layout.shrink = label.shrinkToFit;
  layout.encoded = label.supportEncoding;
  layOut(label, layout);
  return layout;
}

void SceneDrawer::layOut(const UILabel& label, LabelLayout& layout) {
  layOutAt(label, layout, layout.size);
  if (!layout.shrink || layout.boxWidth <= 0) return;
  // Glyph widths do not scale exactly with the size: a step down at a time
  // from the size the proportion gives.
  for (int size = layout.size; size > 1;) {
    int widest = 0;
    for (const LabelLayout::Line& line : layout.lines) widest = std::max(widest, line.width);
    if (static_cast<float>(widest) <= layout.boxWidth) return;
    const int fitting = static_cast<int>(static_cast<float>(size) * layout.boxWidth /
                                         static_cast<float>(widest));
    size = std::clamp(fitting, 1, size - 1);
    layOutAt(label, layout, size);
  }
}

void SceneDrawer::layOutAt(const UILabel& label, LabelLayout& layout, int size) {
  layout.lines.clear();
  layout.blockHeight = 0;
  // The layout's inputs are the label's own as it is now.
  const std::vector<TextLine> textLines = labelLines(label, size, layout.boxWidth, *_text);
  for (const TextLine& textLine : textLines) {
    LabelLayout::Line& line = layout.lines.emplace_back();
    for (const TextRun& run : textLine)
      for (std::string_view piece : _text->colourRuns(run.text, label.bold)) {
        std::shared_ptr<const engine::Image> image = _text->render(piece, size, label.bold);
        if (!image || image->empty()) continue;
        line.width += image->width;
        line.height = std::max(line.height, image->height);
        line.pieces.push_back({std::move(image), run.color});
      }
    if (line.height == 0) line.height = size;  // an empty line keeps its place
    layout.blockHeight += line.height + (layout.lines.size() > 1 ? layout.gap : 0);
  }
}

const SceneDrawer::SpriteLook& SceneDrawer::lookOf(const UISprite& sprite, SpriteLook& entry) {
  if (entry.name != sprite.spriteName || (!entry.look && !entry.texture)) {
    entry.name = sprite.spriteName;
    entry.look = _atlas.find(entry.name);
    entry.texture = entry.look ? spriteTexture(entry.name) : 0;
  }
  return entry;
}

engine::TextureId SceneDrawer::spriteTexture(const std::string& name) {
  if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
  const Sprite* look = _atlas.find(name);
  const engine::TextureId id = look ? _renderer.createTexture(look->image) : 0;
  if (!id) engine::Log::warning("the sprite \"" + name + "\" could not be made a texture");
  if (id && _soleAtlas) _soleAtlas->releasePixels(name);
  _sprites.emplace(name, id);
  return id;
}

engine::TextureId SceneDrawer::textTexture(const std::shared_ptr<const engine::Image>& image) {
  auto it = _texts.find(image.get());
  if (it == _texts.end()) {
    // Holding the image keeps its address from being reused by another line.
    it = _texts.emplace(image.get(), TextTexture{image, _renderer.createTexture(*image)}).first;
  }
  it->second.used = true;
  return it->second.texture;
}

}  // namespace ui
