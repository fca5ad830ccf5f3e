// What the scene drawer asks of a renderer: which widgets, in what order,
// clipped where, per camera; pixels are checked against the real renderer
// in the app's tests.

#include "art/GameArt.h"
#include "ui/SceneDrawer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace {

using engine::Color;
using engine::RectF;
using engine::RectI;

// One recorded draw. The clip rectangle means something only when clipped is true; otherwise it is
// an empty one.
struct DrawCall {
  engine::TextureId texture;
  RectF source, dest;
  Color tint;
  bool clipped;
  RectI clip;
};

// A kept drawer's calls against a new drawer's: the same places, tints and clips.
void expectSameDraws(const std::vector<DrawCall>& kept, const std::vector<DrawCall>& fresh,
                     const std::string& what) {
  // Stops this helper on a different count, since the loop would otherwise read past the shorter
  // list. Texture ids are not compared: each drawer uploads its own textures and the recorder
  // gives every upload a new id. Source rectangles are left out as well.
  ASSERT_EQ(kept.size(), fresh.size()) << what;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i].dest.x, fresh[i].dest.x) << what;
    EXPECT_EQ(kept[i].dest.y, fresh[i].dest.y) << what;
    EXPECT_EQ(kept[i].dest.w, fresh[i].dest.w) << what;
    EXPECT_EQ(kept[i].dest.h, fresh[i].dest.h) << what;
    EXPECT_EQ(kept[i].tint, fresh[i].tint) << what;
    EXPECT_EQ(kept[i].clipped, fresh[i].clipped) << what;
    EXPECT_EQ(kept[i].clip.x, fresh[i].clip.x) << what;
    EXPECT_EQ(kept[i].clip.y, fresh[i].clip.y) << what;
    EXPECT_EQ(kept[i].clip.w, fresh[i].clip.w) << what;
    EXPECT_EQ(kept[i].clip.h, fresh[i].clip.h) << what;
  }
}

// Stands in for the real renderer and keeps what it was asked to do. The calls last until the next
// beginFrame(), while the texture records run for the renderer's whole life, so a test can tell
// uploads (created, sizes) from textures still held (live).
class RecordingRenderer final : public engine::Renderer {
 public:
  RecordingRenderer(int w, int h) : _w(w), _h(h) {}
  int width() const override { return _w; }
  int height() const override { return _h; }
  engine::TextureId createTexture(const engine::Image& image) override {
    ++created;
    sizes.push_back({image.width, image.height});
    // Ids count up from 1 and are not used again after a texture is destroyed.
    live.push_back(++_next);
    return _next;
  }
  void destroyTexture(engine::TextureId id) override { std::erase(live, id); }
  void beginFrame(const Color&) override { calls.clear(); }
  void draw(engine::TextureId texture, const RectF& source, const RectF& dest, const Color& tint,
            const RectI* clip) override {
    // The clip is copied by value, because the caller's pointer need not outlive the call; a null
    // pointer is recorded as not clipped.
    calls.push_back({texture, source, dest, tint, clip != nullptr, clip ? *clip : RectI{}});
  }
  void fill(const RectF&, const Color&, const RectI*) override {}
  void endFrame() override {}
  engine::Image capture() override { return {}; }

  std::vector<DrawCall> calls;
  std::vector<engine::TextureId> live;
  std::vector<std::pair<int, int>> sizes;
  int created = 0;

 private:
  int _w, _h;
  engine::TextureId _next = 0;
};

// Lines as blocks half the em size wide per character, one em high; '@'
// stands for a colour glyph: runs of it are cut out, and their images keep
// their own colours.
class BlockText final : public engine::TextRenderer {
 public:
  // Cuts the text wherever '@' starts or ends: "ab@@c" gives "ab", "@@" and "c". The loop runs one
  // step past the last character to push the final run, and an empty text gives no runs. The
  // pieces are views into the caller's text.
  std::vector<std::string_view> colourRuns(std::string_view utf8, bool) override {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= utf8.size(); ++i)
      if (i == utf8.size() || (utf8[i] == '@') != (utf8[i - 1] == '@')) {
        out.push_back(utf8.substr(start, i - start));
        start = i;
      }
    return out;
  }
  void setLanguage(std::string_view) override {}
  bool available() override { return true; }
  std::string error() const override { return {}; }
  std::shared_ptr<const engine::Image> render(std::string_view utf8, int pixelSize, bool) override {
    // Noted before the cache is looked at, so an empty list proves that the drawer did not ask at
    // all, not merely that the image was at hand.
    requested.push_back(pixelSize);
    // Like a real cache: the same request, the same image.
    auto& image = cache[{std::string(utf8), pixelSize}];
    if (!image) {
      // Four characters at size 30 give an image 4 x 30 / 2 = 60 wide and 30 high; the expected
      // label sizes below follow from this.
      auto made =
          std::make_shared<engine::Image>(static_cast<int>(utf8.size()) * pixelSize / 2, pixelSize);
      made->ownColours = utf8.find('@') != std::string_view::npos;
      image = made;
    }
    return image;
  }
  // Gives the same size as render() would, so layout and image agree. It is not noted in
  // requested.
  engine::TextMetrics measure(std::string_view utf8, int pixelSize, bool) override {
    return {static_cast<int>(utf8.size()) * pixelSize / 2, pixelSize, pixelSize};
  }
  std::vector<int> requested;
  std::map<std::pair<std::string, int>, std::shared_ptr<engine::Image>> cache;
};

const ui::SpriteAtlas& atlas() {
  // Built once and shared by the tests. Drawers that use it are not its sole user, so its texels
  // stay for the next one.
  static const ui::SpriteAtlas shared = art::gameAtlas(1.0f);
  return shared;
}

// Colours tell the draws apart: red channel = an id.
Color idColor(int id) {
  return {id / 100.0f, 0, 0, 1};
}
// Adding 0.5 rounds to the nearest id, since id / 100 times 100 may land just under the whole
// number.
int idOf(const DrawCall& call) {
  return static_cast<int>(call.tint.r * 100.0f + 0.5f);
}
std::vector<int> ids(const std::vector<DrawCall>& calls) {
  std::vector<int> out;
  for (const DrawCall& c : calls) out.push_back(idOf(c));
  return out;
}

class SceneDrawerTest : public ::testing::Test {
 protected:
  // Makes a 20 x 10 sprite on an object of its own; a null parent puts it at the top of the scene.
  // The id goes into the colour, which is how ids() finds the sprite again in the recorded calls.
  ui::UISprite* sprite(const std::string& name, glm::vec2 at, int id, engine::Transform* parent,
                       int depth = 0, const char* look = "popup_backdrop") {
    engine::GameObject* o = world.createObject(name, parent);
    o->transform().localPosition = glm::vec3(at, 0);
    auto* s = o->addComponent<ui::UISprite>();
    s->spriteName = look;
    s->width = 20;
    s->height = 10;
    s->depth = depth;
    s->color = idColor(id);
    return s;
  }
  ui::UIPanel* panel(const std::string& name, glm::vec2 at, int depth, engine::Transform* parent,
                     bool clipping = false) {
    engine::GameObject* o = world.createObject(name, parent);
    o->transform().localPosition = glm::vec3(at, 0);
    auto* p = o->addComponent<ui::UIPanel>();
    p->depth = depth;
    p->clipping = clipping;
    return p;
  }
  // Uses a new drawer for each call, so nothing is remembered from earlier draws. That makes it
  // the reference for drawers that are kept.
  std::vector<DrawCall> drawn(engine::TextRenderer* text = nullptr) {
    ui::SceneDrawer drawer(renderer, atlas(), text);
    renderer.beginFrame({});
    drawer.draw(world);
    return renderer.calls;
  }
  // After each change in turn, a drawer kept from the start draws what a new
  // one draws.
  using Change = std::pair<const char*, std::function<void()>>;
  // The changes add up: each is applied on top of those before it, so their order matters. A
  // failed comparison carries the name of the change that caused it.
  void expectAKeptDrawerFollows(ui::SceneDrawer& kept, std::span<const Change> changes,
                                engine::TextRenderer* text = nullptr) {
    for (const auto& [what, change] : changes) {
      change();
      renderer.beginFrame({});
      kept.draw(world);
      // Copied because drawn() begins a new frame on the same renderer, which clears its calls.
      const std::vector<DrawCall> calls = renderer.calls;
      expectSameDraws(calls, drawn(text), what);
    }
  }

  engine::World world;
  // With no camera in the world, its origin falls on the middle of this screen, pixel (100, 50),
  // at one pixel a unit; the expected positions below rest on that.
  RecordingRenderer renderer{200, 100};
};

TEST_F(SceneDrawerTest, OrdersByPanelDepthThenWidgetDepthThenSceneOrder) {
  ui::UIPanel* front = panel("Front", {0, 0}, 5, nullptr);
  ui::UIPanel* back = panel("Back", {0, 0}, -1, nullptr);
  sprite("a", {0, 0}, 1, &front->transform(), 0);
  sprite("b", {0, 0}, 2, &front->transform(), -3);
  sprite("c", {0, 0}, 3, nullptr, 2);  // no panel: depth 0
  sprite("d", {0, 0}, 4, &back->transform(), 9);
  sprite("e", {0, 0}, 5, &front->transform(), 0);  // ties with "a": scene order
  sprite("f", {0, 0}, 6, nullptr, 2);
  // Back at -1 comes first, and the widget depth 9 of 4 does not lift it out of its panel. Then
  // come 3 and 6, which have no panel and tie, and last Front at 5: 2 with depth -3 before 1 and
  // 5.
  EXPECT_EQ(ids(drawn()), (std::vector<int>{4, 3, 6, 2, 1, 5}));
}

TEST_F(SceneDrawerTest, MapsWorldPositionAndScaleToPixels) {
  engine::GameObject* parent = world.createObject("Parent");
  parent->transform().localPosition = {10, -5, 0};
  parent->transform().localScale = {2, 3, 1};
  // The parent's scale applies to the offset as well as to the size: 10 + 2 x 5 = 20 and -5 + 3 x
  // 2 = 1.
  sprite("s", {5, 2}, 1, &parent->transform());
  auto calls = drawn();
  ASSERT_EQ(calls.size(), 1u);
  // World position (20, 1), size 40 x 30 units, one pixel a unit, y up.
  const RectF& d = calls[0].dest;
  // Half the size is taken off the centre to get the top-left corner: 100 + 20 - 20 = 100 across
  // and, with y turned over, 50 - 1 - 15 = 34 down.
  EXPECT_FLOAT_EQ(d.x, 100 + 20 - 20);
  EXPECT_FLOAT_EQ(d.y, 50 - 1 - 15);
  EXPECT_FLOAT_EQ(d.w, 40);
  EXPECT_FLOAT_EQ(d.h, 30);
  EXPECT_FALSE(calls[0].clipped);
}

// A drawer kept between frames draws each frame where a new one would, as
// objects and their parents move, scale, turn and change parents.
TEST_F(SceneDrawerTest, AKeptDrawerFollowsEveryChangeOfPlaceUpTheTree) {
  engine::GameObject* top = world.createObject("Top");
  engine::GameObject* middle = world.createObject("Middle", &top->transform());
  engine::GameObject* other = world.createObject("Other");
  other->transform().localPosition = {-30, 7, 0};
  ui::UISprite* s = sprite("s", {5, 2}, 1, &middle->transform());
  engine::Transform& t = s->transform();
  // Once the sprite has changed parents, moving the old one must leave it alone and moving the new
  // one must carry it along. A drawer that held on to the old chain of parents would fail one of
  // these two steps.
  const Change changes[] = {
      {"nothing", [] {}},
      {"the top moves",
       [&] {
         top->transform().localPosition = {12, -4, 0};
       }},
      {"the middle scales",
       [&] {
         middle->transform().localScale = {2, 0.5f, 1};
       }},
      {"the top turns",
       [&] { top->transform().localRotation = glm::angleAxis(0.3f, glm::vec3(0, 0, 1)); }},
      {"it moves",
       [&] {
         t.localPosition = {-8, 3, 0};
       }},
      {"it changes parents", [&] { t.setParent(&other->transform(), false); }},
      {"its old parent moves",
       [&] {
         middle->transform().localPosition = {40, 40, 0};
       }},
      {"its new parent moves",
       [&] {
         other->transform().localPosition = {1, 2, 0};
       }},
  };
  ui::SceneDrawer kept(renderer, atlas());
  expectAKeptDrawerFollows(kept, changes);
}

TEST_F(SceneDrawerTest, NestedClippingPanelsIntersectAndFollowTheClipOffset) {
  ui::UIPanel* outer = panel("Outer", {10, 0}, 0, nullptr, true);
  outer->clipRange = {0, 0, 100, 40};  // screen x 60..160, y 30..70
  ui::UIPanel* inner = panel("Inner", {20, 0}, 0, &outer->transform(), true);
  inner->clipRange = {0, 0, 100, 100};
  inner->clipOffset = {30, 10};  // centre at world (60, 10): x 110..210, y 0..100
  sprite("s", {0, 0}, 1, &inner->transform());
  ui::UIPanel* plain = panel("Plain", {0, 0}, 0, &outer->transform());
  sprite("t", {0, 0}, 2, &plain->transform());  // only the outer clip

  auto calls = drawn();
  ASSERT_EQ(calls.size(), 2u);
  ASSERT_TRUE(calls[0].clipped);
  // Across, 60..160 and 110..210 share 110..160, which is 50 wide. Down, the outer panel's 30..70
  // is the narrower range and decides.
  EXPECT_EQ(calls[0].clip.x, 110);
  EXPECT_EQ(calls[0].clip.y, 30);
  EXPECT_EQ(calls[0].clip.w, 50);
  EXPECT_EQ(calls[0].clip.h, 40);
  ASSERT_TRUE(calls[1].clipped);
  // Plain does not clip, but it sits inside Outer and so keeps Outer's range of 60..160.
  EXPECT_EQ(calls[1].clip.x, 60);
  EXPECT_EQ(calls[1].clip.w, 100);
}

TEST_F(SceneDrawerTest, SkipsHiddenInactiveDestroyedTemplateAndUnknownSprites) {
  sprite("shown", {0, 0}, 1, nullptr);
  sprite("hidden", {0, 0}, 2, nullptr)->setVisible(false);
  ui::UISprite* inactive = sprite("inactive", {0, 0}, 3, nullptr);
  sprite("inactiveChild", {0, 0}, 4, &inactive->transform());
  inactive->gameObject().setActive(false);
  // No world step follows, so the object is still waiting to be removed when the drawer runs and
  // must be skipped already.
  world.destroy(&sprite("destroyed", {0, 0}, 5, nullptr)->gameObject());
  engine::GameObject* templ = world.createTemplate("Template");
  sprite("inTemplate", {0, 0}, 6, &templ->transform());

  std::vector<std::string> logged;
  // The sink captures a local vector by reference, so the previous sink has to be put back before
  // the test ends.
  auto previous =
      engine::Log::setSink([&](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
  sprite("unknown", {0, 0}, 7, nullptr, 0, "no_such_sprite");
  sprite("unknownAgain", {0, 0}, 8, nullptr, 0, "no_such_sprite");
  ui::SceneDrawer drawer(renderer, atlas());
  // Two draws without a beginFrame() between them, so their calls collect and the shown sprite
  // appears twice. Two sprites with the unknown name over two draws still make one log line.
  drawer.draw(world);
  drawer.draw(world);
  engine::Log::setSink(previous);

  EXPECT_EQ(ids(renderer.calls), (std::vector<int>{1, 1}));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no_such_sprite"), std::string::npos);
}

TEST_F(SceneDrawerTest, UploadsEachSpriteOnceAndFreesEverythingWithTheDrawer) {
  sprite("a", {0, 0}, 1, nullptr);
  sprite("b", {0, 0}, 2, nullptr);
  sprite("c", {0, 0}, 3, nullptr, 0, "marking_panel_frame");
  auto* label = world.createObject("Label")->addComponent<ui::UILabel>();
  label->text = "7";
  BlockText text;
  {
    ui::SceneDrawer drawer(renderer, atlas(), &text);
    for (int i = 0; i < 3; ++i) drawer.draw(world);
    // One texture for the look that a and b share, one for c and one for the label's line, all
    // made in the first of the three frames.
    EXPECT_EQ(renderer.created, 3);
    // A line that leaves the screen gives its texture back at once.
    label->setVisible(false);
    drawer.draw(world);
    // The two sprite textures stay; only the line's texture was given back.
    EXPECT_EQ(renderer.live.size(), 2u);
  }
  // The drawer was destroyed at the end of the block, so it must have returned every texture it
  // made.
  EXPECT_TRUE(renderer.live.empty());
}

// A view's own atlas is not held twice: once a sprite's texture holds its
// texels the atlas lets go of them, and every later frame draws as a drawer
// on a shared atlas (which keeps them) does.
TEST_F(SceneDrawerTest, ASoleUserLetsGoOfTheTexelsItsTexturesHold) {
  sprite("plain", {0, 0}, 1, nullptr, 0, "popup_backdrop");
  sprite("framed", {30, 0}, 2, nullptr, 0, "marking_panel_frame");
  // A separate atlas, because this drawer will empty the images in it; doing that to the shared
  // one would take the texels from other tests.
  ui::SpriteAtlas own = art::gameAtlas(1.0f);
  std::vector<DrawCall> shared, sole;
  {
    ui::SceneDrawer drawer(renderer, atlas());
    renderer.beginFrame({});
    drawer.draw(world);
    shared = renderer.calls;
  }
  {
    ui::SceneDrawer drawer(renderer, own, nullptr, ui::SceneDrawer::SoleUser{});
    // The second frame is the one that counts: by then the texels are gone and the drawer has to
    // manage with its textures and the sizes left in the atlas.
    for (int i = 0; i < 2; ++i) {
      renderer.beginFrame({});
      drawer.draw(world);
      expectSameDraws(shared, renderer.calls, "frame " + std::to_string(i));
    }
    sole = renderer.calls;
  }
  // expectSameDraws() does not look at source rectangles, so their sizes are compared here.
  for (std::size_t i = 0; i < shared.size(); ++i) {
    EXPECT_EQ(shared[i].source.w, sole[i].source.w);
    EXPECT_EQ(shared[i].source.h, sole[i].source.h);
  }
  for (const char* name : {"popup_backdrop", "marking_panel_frame"}) {
    const ui::Sprite* kept = atlas().find(name);
    const ui::Sprite* released = own.find(name);
    EXPECT_FALSE(kept->image.rgba.empty()) << name;
    // The pixels are released but the image's width and height remain, and they must still match
    // the shared atlas.
    EXPECT_TRUE(released->image.rgba.empty()) << name;
    EXPECT_EQ(released->image.width, kept->image.width) << name;
    EXPECT_EQ(released->image.height, kept->image.height) << name;
  }
  EXPECT_EQ(own.drawnCount(), 2u) << "sprites not shown are not drawn, so have nothing to let go";
}

// Sprites are drawn by the atlas when first asked for: one that shows up in a
// later frame is made and drawn in that same frame, never a frame late.
TEST_F(SceneDrawerTest, ASpriteFirstShownInALaterFrameIsDrawnInThatFrame) {
  // The shared atlas may already hold sprites drawn for other tests, which would spoil the counts
  // below.
  const ui::SpriteAtlas lazy = art::gameAtlas(1.0f);
  sprite("shown", {0, 0}, 1, nullptr, 0, "popup_backdrop");
  ui::UISprite* later = sprite("later", {0, 0}, 2, nullptr, 0, "marking_panel_frame");
  later->gameObject().setActive(false);
  ui::SceneDrawer drawer(renderer, lazy);
  renderer.beginFrame({});
  drawer.draw(world);
  EXPECT_EQ(ids(renderer.calls), (std::vector<int>{1}));
  EXPECT_EQ(lazy.drawnCount(), 1u);

  later->gameObject().setActive(true);
  renderer.beginFrame({});
  drawer.draw(world);
  EXPECT_EQ(lazy.drawnCount(), 2u);
  ASSERT_FALSE(renderer.calls.empty());
  // The framed sprite is drawn in several pieces of one tint, after the plain one, so the last
  // call is enough to show that it is there.
  EXPECT_EQ(idOf(renderer.calls.back()), 2);
  const engine::Image& image = lazy.find("marking_panel_frame")->image;
  // The last texture made must have the new sprite's image size, so it was uploaded in this same
  // frame.
  EXPECT_EQ(renderer.sizes.back(), std::make_pair(image.width, image.height));
}

TEST_F(SceneDrawerTest, NineSliceKeepsCornersAtTheirTexelSize) {
  ui::UISprite* frame = sprite("frame", {0, 0}, 1, nullptr, 0, "marking_panel_frame");
  frame->width = 100;
  frame->height = 60;
  // The box of 100 x 60 centred on (100, 50) spans x 50..150 and y 20..80. The nine pieces come
  // row by row, so 0 is the top-left corner, 4 the centre and 8 the bottom-right corner.
  auto calls = drawn();
  ASSERT_EQ(calls.size(), 9u);
  const ui::Sprite& look = *atlas().find("marking_panel_frame");
  // The border is given in the sprite's own units; image width over sprite width turns it into
  // texels.
  const float corner = look.border.left * look.image.width / look.size.x;
  // Top-left corner: 1:1 with its texels, at the box's corner.
  EXPECT_FLOAT_EQ(calls[0].source.w, corner);
  EXPECT_FLOAT_EQ(calls[0].dest.w, corner);
  EXPECT_FLOAT_EQ(calls[0].dest.h, corner);
  EXPECT_FLOAT_EQ(calls[0].dest.x, 50);
  EXPECT_FLOAT_EQ(calls[0].dest.y, 20);
  // The centre takes the rest.
  EXPECT_FLOAT_EQ(calls[4].dest.w, 100 - 2 * corner);
  EXPECT_FLOAT_EQ(calls[4].dest.h, 60 - 2 * corner);
  // Bottom-right ends at the box's corner.
  EXPECT_FLOAT_EQ(calls[8].dest.x + calls[8].dest.w, 150);
  EXPECT_FLOAT_EQ(calls[8].dest.y + calls[8].dest.h, 80);
}

TEST_F(SceneDrawerTest, LabelsAreCentredAtTheirScaledFontSizeAndNeedATextRenderer) {
  engine::GameObject* o = world.createObject("Label");
  o->transform().localPosition = {-20, 10, 0};
  o->transform().localScale = {1.5f, 1.5f, 1};
  auto* label = o->addComponent<ui::UILabel>();
  label->text = "Hand";
  label->fontSize = 20;
  label->color = idColor(9);

  EXPECT_TRUE(drawn(nullptr).empty());

  BlockText text;
  auto calls = drawn(&text);
  ASSERT_EQ(calls.size(), 1u);
  // The text is asked for at its size on screen, 20 x 1.5 = 30, so that it is not rendered small
  // and then stretched.
  EXPECT_EQ(text.requested, std::vector<int>{30});
  EXPECT_EQ(idOf(calls[0]), 9);
  // 60 x 30 pixels centred on (80, 40).
  EXPECT_FLOAT_EQ(calls[0].dest.x, 50);
  EXPECT_FLOAT_EQ(calls[0].dest.y, 25);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 60);
  EXPECT_FLOAT_EQ(calls[0].dest.h, 30);
}

TEST_F(SceneDrawerTest, ALineWiderThanItsShrinkingLabelIsDrawnAtTheSizeThatFits) {
  // Twenty characters at size 20 are 20 x 20 / 2 = 200 pixels wide, twice the label's width. With
  // shrinking on, the size has to fall to 10, where the line is exactly 100 wide.
  auto* label = world.createObject("Title")->addComponent<ui::UILabel>();
  label->text = std::string(20, 'W');
  label->fontSize = 20;
  label->width = 100;
  BlockText text;
  auto calls = drawn(&text);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 200) << "without shrinking it runs over";

  label->shrinkToFit = true;
  calls = drawn(&text);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0].dest.w, 100);
  EXPECT_FLOAT_EQ(calls[0].dest.h, 10);
  EXPECT_FLOAT_EQ(calls[0].dest.x, 50) << "still centred";

  label->text = "Hand";
  calls = drawn(&text);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FLOAT_EQ(calls[0].dest.h, 20) << "a line that fits keeps its size";
}

TEST_F(SceneDrawerTest, ATopAlignedLabelStartsItsLinesAtItsTopEdge) {
  auto* label = world.createObject("Memo")->addComponent<ui::UILabel>();
  label->text = "a\nb";
  label->fontSize = 10;
  label->height = 60;
  label->verticalAlignment = ui::UILabel::VerticalAlignment::Top;
  BlockText text;
  const auto calls = drawn(&text);
  ASSERT_EQ(calls.size(), 2u);
  // Lines centred in the 60 high label would start lower than its edge at 20. The second line
  // starts 12 pixels further down, 10 of which are the height of the first.
  EXPECT_FLOAT_EQ(calls[0].dest.y, 20);  // the centre at 50, half of 60 above it
  EXPECT_FLOAT_EQ(calls[1].dest.y, 32);
}

TEST_F(SceneDrawerTest, ColourGlyphsAreDrawnInTheirOwnColoursFadedByTheLabel) {
  auto* label = world.createObject("Memo")->addComponent<ui::UILabel>();
  label->text = "ab@@c";
  label->fontSize = 10;
  label->color = {0.2f, 0.3f, 0.4f, 0.5f};
  BlockText text;
  const auto calls = drawn(&text);
  // "ab", "@@" and "c" become separate draws because their tints differ.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].tint, label->color);
  // White leaves the glyph's own colours as they are, while the label's alpha still fades it.
  EXPECT_EQ(calls[1].tint, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(calls[2].tint, label->color);
  // The first piece is two characters at size 10, so 2 x 10 / 2 = 10 pixels wide, and so is the
  // second.
  EXPECT_FLOAT_EQ(calls[1].dest.x, calls[0].dest.x + 10) << "the pieces follow each other";
  EXPECT_FLOAT_EQ(calls[2].dest.x, calls[1].dest.x + 10);
}

// Text sizes the popup templates use are opened ahead, but not in the first
// frame, which start-up waits for.
TEST_F(SceneDrawerTest, PopupTextSizesAreOpenedAheadOnlyAfterTheFirstFrame) {
  engine::GameObject* root = world.createObject("Root");
  root->addComponent<ui::UIRoot>();
  const float rootScale = root->transform().lossyScale().y;
  // The scale is divided by below, so a root without one must stop the test here.
  ASSERT_GT(rootScale, 0);
  engine::GameObject* popup = world.createTemplate("Popup");
  engine::GameObject* title = world.createObject("Title", &popup->transform());
  // Cancels the root's scale, so the size to be opened ahead is the plain font size, 44.
  title->transform().localScale = glm::vec3(1 / rootScale, 1 / rootScale, 1);
  auto* titleLabel = title->addComponent<ui::UILabel>();
  titleLabel->text = "Alert";
  titleLabel->fontSize = 44;
  auto* shown = world.createObject("Label")->addComponent<ui::UILabel>();
  shown->text = "Hand";
  shown->fontSize = 20;

  BlockText text;
  ui::SceneDrawer drawer(renderer, atlas(), &text);
  drawer.draw(world);
  // The first frame asks only for the line it shows.
  EXPECT_EQ(text.requested, std::vector<int>{20});
  drawer.draw(world);
  // The shown label keeps its lines: only the template's size is asked for.
  EXPECT_EQ(text.requested, (std::vector<int>{20, 44}));
}

TEST_F(SceneDrawerTest, CamerasDrawTheirLayersInDepthOrder) {
  sprite("default", {0, 0}, 1, nullptr);
  sprite("ui", {0, 0}, 2, nullptr)->gameObject().setLayer(5);
  // A camera draws the layers whose bits are set in its mask; a lower depth draws earlier.
  auto camera = [&](float depth, unsigned mask, bool enabled = true) {
    auto* c = world.createObject("Camera")->addComponent<engine::Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    c->setEnabled(enabled);
  };
  camera(10, engine::Layers::mask(0));
  camera(-1, engine::Layers::mask(5));
  // This mask covers every layer, so if a disabled camera still drew, both sprites would appear a
  // second time.
  camera(0, ~0u, /*enabled*/ false);
  EXPECT_EQ(ids(drawn()), (std::vector<int>{2, 1}));
}

// Of cameras of one depth, the one made first draws first, wherever the
// tree puts it.
TEST_F(SceneDrawerTest, CamerasOfOneDepthDrawInTheOrderTheyWereMade) {
  sprite("default", {0, 0}, 1, nullptr);
  sprite("ui", {0, 0}, 2, nullptr)->gameObject().setLayer(5);
  engine::GameObject* first = world.createObject("First");
  engine::GameObject* second = world.createObject("Second");
  // The second object gets its camera first, so the order of making and the order in the tree
  // disagree, and the result shows which one decides.
  second->addComponent<engine::Camera>()->cullingMask = engine::Layers::mask(5);
  first->addComponent<engine::Camera>()->cullingMask = engine::Layers::mask(0);
  EXPECT_EQ(ids(drawn()), (std::vector<int>{2, 1}));
  // A camera made later, moved ahead of both in the tree, still draws last.
  engine::GameObject* third = world.createObject("Third", &first->transform());
  third->addComponent<engine::Camera>()->cullingMask = engine::Layers::mask(5);
  third->transform().setParent(&world.createObject("Ahead")->transform());
  // Moving the new parent to index 0 puts the third camera ahead of the others in the tree.
  third->transform().parent()->setSiblingIndex(0);
  // Two cameras now show layer 5, so sprite 2 is drawn once for each, the later camera last.
  EXPECT_EQ(ids(drawn()), (std::vector<int>{2, 1, 2}));
}

}  // namespace

// A drawer kept between frames lays a label out again as soon as anything
// its lines depend on changes, and draws it where a new drawer would.
TEST_F(SceneDrawerTest, AKeptDrawerLaysALabelOutAgainWhenWhatShapesItChanges) {
  engine::GameObject* o = world.createObject("Label");
  auto* label = o->addComponent<ui::UILabel>();
  label->text = "one two three";
  label->width = 60;
  label->color = idColor(9);
  // Each change stays in force for those after it: the width of 110, for one, is set while
  // wrapping is on, and the tags are taken literally in the text that the step before put in
  // place.
  const Change changes[] = {
      {"nothing", [] {}},
      {"the text", [&] { label->text = "four five six seven"; }},
      {"the colour", [&] { label->color = idColor(4); }},
      {"wrapping", [&] { label->wrap = true; }},
      {"the width", [&] { label->width = 110; }},
      {"the size", [&] { label->fontSize = 14; }},
      {"the line gap", [&] { label->spacingY = 9; }},
      {"the alignment", [&] { label->alignment = ui::UILabel::Alignment::Right; }},
      {"a colour tag", [&] { label->text = "[00ff00]four[-] five"; }},
      {"tags taken literally", [&] { label->supportEncoding = false; }},
      {"the scale",
       [&] {
         o->transform().localScale = {2, 1.5f, 1};
       }},
  };
  BlockText text;
  ui::SceneDrawer kept(renderer, atlas(), &text);
  expectAKeptDrawerFollows(kept, changes, &text);
  // Unchanged, the label asks the text renderer for nothing.
  text.requested.clear();
  renderer.beginFrame({});
  kept.draw(world);
  EXPECT_TRUE(text.requested.empty());
}

// A widget destroyed this frame is gone already, though its object stays.
TEST_F(SceneDrawerTest, AWidgetDestroyedThisFrameIsNotDrawn) {
  ui::UISprite* s = sprite("s", {0, 0}, 1, nullptr);
  auto* second = s->gameObject().addComponent<ui::UISprite>();
  second->spriteName = "popup_backdrop";
  second->color = idColor(2);
  ui::SceneDrawer kept(renderer, atlas());
  kept.draw(world);
  EXPECT_EQ(ids(renderer.calls), (std::vector<int>{1, 2}));
  // Destroys the component and not its object, and no world step follows, so the drawer must pass
  // over a widget that the object may still carry.
  world.destroy(s);
  renderer.beginFrame({});
  kept.draw(world);
  EXPECT_EQ(ids(renderer.calls), (std::vector<int>{2}));
}

// A drawer kept between frames draws what a new one would as objects come,
// go, change order or activity, and as components come and go.
TEST_F(SceneDrawerTest, AKeptDrawerFollowsEveryChangeOfTheTreeAndOfComponents) {
  engine::GameObject* top = world.createObject("Top");
  ui::UISprite* aSprite = sprite("a", {-20, 0}, 1, &top->transform());
  ui::UISprite* bSprite = sprite("b", {0, 5}, 2, &top->transform());
  engine::GameObject* a = &aSprite->gameObject();
  engine::GameObject* b = &bSprite->gameObject();
  // A child of b, so reordering, switching off or moving b takes c with it.
  engine::GameObject* c = &sprite("c", {20, 0}, 3, &b->transform())->gameObject();
  sprite("d", {0, -10}, 4, nullptr);
  // Stays null until the step that adds the panel has run. The later steps use it through the
  // captured reference, so they must come after that one. The name hides the fixture's panel()
  // helper inside this test.
  ui::UIPanel* panel = nullptr;
  // Lets a destroy run its course before the next draw, in contrast to the test above, which draws
  // without a step.
  const auto step = [&] { world.step(1 / 60.0f); };
  BlockText text;
  const Change changes[] = {
      {"nothing", [] {}},
      {"a sprite joins an object already drawn",
       [&] {
         auto* more = a->addComponent<ui::UISprite>();
         more->spriteName = "marking_panel_frame";
         more->width = more->height = 30;
         more->color = idColor(5);
       }},
      {"an object joins ahead of the others",
       [&] {
         sprite("e", {5, 5}, 6, &top->transform())->transform().setSiblingIndex(0);
       }},
      {"siblings swap", [&] { b->transform().setSiblingIndex(0); }},
      {"a sprite is destroyed, its object stays",
       [&] {
         world.destroy(bSprite);
         step();
       }},
      {"a label takes a destroyed sprite's place",
       [&] {
         world.destroy(aSprite);
         step();
         // The label goes onto the object that has just lost its sprite. A drawer that still held
         // the old widget for this object would draw the wrong thing or read one that is gone.
         auto* label = a->addComponent<ui::UILabel>();
         label->text = "label";
         label->color = idColor(7);
       }},
      {"a clipping panel joins a parent, putting its children behind",
       [&] {
         panel = top->addComponent<ui::UIPanel>();
         // Everything under top now falls in a panel at -2 and is drawn before d, which has no
         // panel and counts as depth 0.
         panel->depth = -2;
         panel->clipRange = {0, 0, 30, 30};
       }},
      {"a subtree goes inactive", [&] { b->setActive(false); }},
      {"the panel is switched off", [&] { panel->setEnabled(false); }},
      {"their parent moves meanwhile",
       [&] {
         // b is inactive while its parent moves, so its place cannot be followed by drawing it;
         // when it comes back it must appear at the new place and not at the remembered one.
         top->transform().localPosition = {7, -3, 0};
       }},
      {"the subtree comes back", [&] { b->setActive(true); }},
      {"the panel is switched on", [&] { panel->setEnabled(true); }},
      {"an object is destroyed",
       [&] {
         world.destroy(c);
         step();
       }},
      {"a sprite changes its look",
       [&] { a->getComponent<ui::UISprite>()->spriteName = "popup_backdrop"; }},
      {"an object changes parents", [&] { b->transform().setParent(nullptr, false); }},
  };
  // One drawer goes through the whole list, so whatever it remembers from one step is put to the
  // test by the next.
  ui::SceneDrawer kept(renderer, atlas(), &text);
  expectAKeptDrawerFollows(kept, changes, &text);
}
