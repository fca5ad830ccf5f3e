#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "ui/UIPanel.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace ui {

class SpriteAtlas;
struct Sprite;
class UILabel;
class UISprite;
class UIWidget;

// Draws the widgets of a World through a Renderer, once per enabled camera
// in depth order. A camera at world position c with orthographic size o
// shows the world around c, screen height / (2 o) pixels to a unit, y up.
// Under a UIRoot one local unit is one pixel, and content laid out for the
// design screen is scaled by the atlas scale, so sprites meet their texels
// 1:1. A scene without cameras is drawn around the origin at atlas.scale()
// pixels per unit. Textures are made on first use and freed with the drawer.
class SceneDrawer {
 public:
  // The renderer, atlas and text renderer must outlive the drawer. Without a
  // text renderer labels are not drawn.
  SceneDrawer(engine::Renderer& renderer, const SpriteAtlas& atlas,
              engine::TextRenderer* text = nullptr);
  // A drawer that is its atlas's only user (a view's own atlas): a sprite's
  // texels are let go of once its texture holds them, as the texture stays
  // for the drawer's lifetime and nothing reads them again.
  struct SoleUser {};
  SceneDrawer(engine::Renderer& renderer, SpriteAtlas& atlas, engine::TextRenderer* text,
              SoleUser);
  ~SceneDrawer();
  SceneDrawer(const SceneDrawer&) = delete;
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  // Issues the draws of one frame; the caller begins and ends the frame.
  void draw(engine::World& world);

 private:
  enum class Kind : unsigned char { Other, Sprite, Label, Panel, Camera };
  struct SpriteLook {
    std::string name;
    const Sprite* look = nullptr;
    engine::TextureId texture = 0;
  };
  struct Part;
  struct Item {
    const UIWidget* widget;
    Part* part;  // the widget's
    int layer;
    int panelDepth;
    int depth;
    std::optional<WorldRect> clip;
    glm::vec3 position;  // of the widget's object, in the world
    glm::vec3 scale;     // its lossy scale
    float degrees;       // turned clockwise on the screen
  };
  // Where a camera puts the world on the screen.
  struct View {
    glm::vec2 centre;     // world point at the screen's centre
    float pixelsPerUnit;  // of world units
  };
  // A label's lines as last laid out, with everything they were laid out
  // from: while none of it changes, neither do they.
  struct LabelLayout {
    struct Piece {
      std::shared_ptr<const engine::Image> image;
      engine::Color color;
    };
    struct Line {
      std::vector<Piece> pieces;
      int width = 0, height = 0;
    };
    std::string text;
    engine::Color color;
    int size = 0, gap = 0;
    float boxWidth = 0;
    bool bold = false, wrap = false, encoded = false, shrink = false;
    std::vector<Line> lines;
    int blockHeight = 0;
  };
  struct TextTexture {
    std::shared_ptr<const engine::Image> image;
    engine::TextureId texture = 0;
    bool used = false;
  };

  // Where an object was last drawn, and the local values that put it there.
  struct Placement {
    bool known = false;
    bool same = false;   // this frame: it and its parents are where they were
    bool world = false;  // the world values below are known
    const engine::Transform* parent = nullptr;
    glm::vec3 localPosition{0}, localScale{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 position{0}, scale{0};
    float degrees = 0;
    // The transform's own local-to-world matrix, found when a child first
    // needs it: siblings share it instead of each walking up the parents.
    bool matrixKnown = false;
    glm::mat4 matrix{1};
  };
  // What of an object's components the drawer needs: its widgets, panels
  // and cameras, in their order.
  struct Part {
    engine::Component* component;
    Kind kind;
    SpriteLook look;     // a sprite's
    LabelLayout layout;  // a label's
  };
  // A clipping panel's window, with the values it was found from: while
  // they and the panel's place stay, so does the window.
  struct PanelClip {
    const UIPanel* panel = nullptr;
    bool clipping = false;
    glm::vec4 range{0};
    glm::vec2 offset{0};
    std::optional<WorldRect> clip;
  };
  // An object met on the walk, as it was last met.
  struct Node {
    const engine::Transform* transform = nullptr;
    Placement place;
    std::uint64_t componentsStamp = 0;  // of the components `parts` came from
    std::vector<Part> parts;
    PanelClip panelClip;
  };
  void collect(engine::GameObject& object, int panelDepth, const std::optional<WorldRect>& clip,
               bool placedAsBefore, Node* parent, std::vector<Item>& out);
  static const glm::mat4& worldMatrix(Node& node);
  Node& nodeOf(const engine::Transform& t);
  void place(Placement& place, const engine::Transform& t, bool placedAsBefore);
  void findParts(Node& node, const engine::GameObject& object);
  Kind kindOf(const engine::Component& component);
  const SpriteLook& lookOf(const UISprite& sprite, SpriteLook& entry);
  std::optional<WorldRect> clipOf(PanelClip& cache, const UIPanel& panel, bool placedAsBefore);
  void sortItems();
  void drawItem(const Item& item, const View& view);
  // Opening a size of a typeface takes milliseconds: the sizes the popup
  // templates will ask for are opened ahead, one a frame, so that a popup's
  // first frame does not pay for them all at once.
  void collectTemplateFonts(engine::World& world, float pixelsPerUnit);
  void warmOneFont();
  void drawLabel(const UILabel& label, LabelLayout& layout, glm::vec2 centre, glm::vec3 scale,
                 const engine::RectI* clip);
  const LabelLayout& layoutOf(const UILabel& label, LabelLayout& layout, int size, int gap,
                              float boxWidth);
  void layOut(const UILabel& label, LabelLayout& layout);
  // The lines at one size, whatever the label asks.
  void layOutAt(const UILabel& label, LabelLayout& layout, int size);
  std::optional<engine::RectI> pixelClip(const WorldRect& clip, const View& view) const;
  engine::TextureId spriteTexture(const std::string& name);
  struct FontToWarm {
    int size;
    bool bold;
    std::string sample;  // a line of the template's, and the digits
  };
  std::vector<FontToWarm> _fontsToWarm;
  bool _templateFontsCollected = false;
  engine::TextureId textTexture(const std::shared_ptr<const engine::Image>& image);

  engine::Renderer& _renderer;
  const SpriteAtlas& _atlas;
  SpriteAtlas* _soleAtlas = nullptr;  // set when the drawer is its only user
  engine::TextRenderer* _text;
  float _scale;
  int _width = 0, _height = 0;                                     // the renderer's, this frame
  std::map<std::string, engine::TextureId, std::less<>> _sprites;  // 0: could not be made
  std::set<std::string, std::less<>> _unknown;                     // logged once each
  std::map<const engine::Image*, TextTexture> _texts;
  // Per frame work kept between frames: the items, each component class's
  // kind, and the objects of the last walk in the order they were met, each
  // with its place and parts (a sprite's look is checked against its name).
  // While the tree stays as it was, the walk meets them in that order
  // again; from where it differs, the rest are found by transform.
  std::vector<Item> _items;
  // The items' draw order, kept while their depths come in as before.
  std::vector<std::pair<int, int>> _depths;
  std::vector<std::uint32_t> _order;
  std::vector<engine::Camera*> _cameras;  // met on the walk, in tree order
  std::unordered_map<const void*, Kind> _kinds;
  // Nodes stay where they are made: a walk that differs moves pointers only.
  std::vector<std::unique_ptr<Node>> _nodes;
  std::size_t _walked = 0;  // nodes met this frame
  bool _treeChanged = false;
  std::vector<std::unique_ptr<Node>> _rest;  // of the last walk, since the tree changed
  std::size_t _restAt = 0;                   // the next of them expected
  std::unordered_map<const engine::Transform*, std::unique_ptr<Node>> _unmet;  // skipped
};

}  // namespace ui
