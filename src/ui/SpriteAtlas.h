#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Image.h"
#include "ui/Canvas.h"

namespace ui {

// A nine-slice border in design units: the strips that keep their size when the
// sprite is stretched (in the image, border * image.width / size.x pixels, and
// the same with heights). All zero: the sprite stretches as a whole.
struct SpriteBorder {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

struct Sprite {
  engine::Image image;  // one image per sprite, size * scale pixels, rounded
  glm::vec2 size{0};    // design units
  SpriteBorder border;

  bool stretchable() const {
    return border.left > 0 || border.top > 0 || border.right > 0 || border.bottom > 0;
  }
};

// How to draw one sprite: its name, its design size and border, and the
// drawing on a canvas of that size. Pixels left clear take the matte's colour.
struct SpriteRecipe {
  std::string name;
  glm::vec2 size{0};
  SpriteBorder border;
  std::function<void(Canvas&)> draw;
  glm::vec3 matte{1};
  float cut = 0;  // > 0: only this many units from the left are kept, drawn as at `size`
};

// The sprites of a list of recipes at the screen's scale (1 is the 960 x 640
// design screen), one image each. The atlas knows no art of its own: what it
// holds is the recipes it was given (the app's are in art/). A sprite is
// drawn the first time it is found, so start-up pays only for what the first
// frame shows; a found sprite stays put for the atlas's lifetime. find() may
// be called from several threads at once.
class SpriteAtlas {
 public:
  // The first recipe of a name wins.
  SpriteAtlas(float scale, std::vector<SpriteRecipe> recipes);
  ~SpriteAtlas();
  SpriteAtlas(SpriteAtlas&&) noexcept;
  SpriteAtlas& operator=(SpriteAtlas&&) noexcept;

  float scale() const { return scale_; }
  const Sprite* find(std::string_view name) const;
  std::vector<std::string> names() const;  // sorted
  // How many sprites have been drawn so far.
  std::size_t drawnCount() const;
  // Starts drawing these sprites on a few worker threads and returns at once;
  // find() of one of them takes it when drawn, or draws it itself if no
  // worker has got to it yet. Unknown and drawn names are skipped. For a
  // first frame, whose sprites are all new.
  void prepare(std::vector<std::string> names) const;
  // Lets go of a drawn sprite's texels, for an atlas whose one user has
  // copied them where it draws from (a texture it keeps): the sprite keeps
  // its size, border and its image's width and height, with no texels, so
  // that the atlas is not held twice. A sprite not drawn yet, or an unknown
  // name, is left as it is.
  void releasePixels(std::string_view name);

 private:
  struct Entry;
  struct Workers;
  float scale_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
  std::unique_ptr<Workers> workers_;  // joined before the entries go
};

}  // namespace ui
