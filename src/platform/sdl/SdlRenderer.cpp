#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SdlWindow.h"
#include "platform/soft/ArgbImage.h"
#include "platform/soft/DeferredFrame.h"
#include "platform/soft/DrawCommand.h"
#include "platform/soft/SoftDrawer.h"
#include "platform/soft/SoftTexture.h"

namespace platform {
namespace {

// Far above any screen; keeps width * height * 4 well inside an int.
constexpr int kMaxSide = 16384;
// An image larger than a texture may be is kept in tiles; this bounds its size.
constexpr int kMaxImageSide = 65536;
constexpr std::size_t kMaxImagePixels = std::size_t{1} << 28;

using soft::channel;
using soft::DrawCommand;
using soft::SoftTexture;
using soft::Tile;

bool finite(const engine::RectF& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

}  // namespace

struct SdlRenderer::Impl {
  SDL_Renderer* renderer = nullptr;
  // The frame's pixels in memory: the headless target, or a window's surface
  // when SDL draws into it in software; null for a window drawn on the GPU.
  SDL_Surface* surface = nullptr;
  SDL_Window* window = nullptr;  // set when `surface` is that window's
  // The software renderer's own path (platform/soft); null on the GPU.
  std::unique_ptr<soft::SoftDrawer> soft;
  soft::DeferredFrame deferred;  // the software path's frame, run at its end
  int maxTextureSide = kMaxSide;
  std::unordered_map<engine::TextureId, SoftTexture> textures;
  engine::TextureId nextId = 1;
  // The clip SDL has now, so that runs of draws with one clip set it once.
  bool clipOn = false;
  SDL_Rect clipRect{};

  // A GPU window's frames are drawn into this target texture and copied to
  // the window: its back buffer is undefined once presented, the layer keeps
  // the frame to draw the next one over (and to read back).
  SDL_Texture* layer = nullptr;
  int layerWidth = 0, layerHeight = 0;
  bool layerKept = false;  // holds the frame last finished
  // In memory: the surface the last frame was finished in, and its size.
  const SDL_Surface* keptSurface = nullptr;
  int keptWidth = 0, keptHeight = 0;

  std::vector<DrawCommand> frame, finished;  // a GPU window's draws, for capture()
  engine::Color frameClear, finishedClear;

  ~Impl() {
    for (auto& [id, t] : textures) t.destroyTiles();
    soft.reset();  // its scratch texture before the renderer
    if (layer) SDL_DestroyTexture(layer);
    if (surface && !window) {
      // The software renderer is ours alone; a window's belongs to the window.
      if (renderer) SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(surface);
    }
  }

  // A window's surface is made anew after a resize, the old one freed.
  void takeWindowSurface() {
    if (!window) return;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s && !handDrawable(s)) s = nullptr;
    surface = s;
    soft->setSurface(s);
  }

  // The hand-drawn fills and blends write 32-bit RGB pixels straight into memory.
  static bool handDrawable(const SDL_Surface* s) {
    return s->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(s);
  }

  bool recording() const { return surface == nullptr && !layer; }
  bool onGpu() const { return surface == nullptr; }

  // The GPU's layer at the output's size, the renderer drawing into it;
  // false (drawing straight to the window) when targets are not to be had.
  bool drawIntoLayer() {
    if (surface || !SDL_RenderTargetSupported(renderer)) return false;
    SDL_SetRenderTarget(renderer, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (!layer || layerWidth != w || layerHeight != h) {
      if (layer) SDL_DestroyTexture(layer);
      layerKept = false;
      layer = w > 0 && h > 0 ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, w, h)
                             : nullptr;
      layerWidth = layer ? w : 0;
      layerHeight = layer ? h : 0;
    }
    if (!layer || SDL_SetRenderTarget(renderer, layer) != 0) return false;
    forgetClip();
    return true;
  }

  // A target switch leaves SDL's clip its own way: none is set from here.
  void forgetClip() {
    SDL_RenderSetClipRect(renderer, nullptr);
    clipOn = false;
  }

  // Whether the last finished frame's pixels are there to draw over.
  bool frameKept() {
    if (surface) return surface == keptSurface && surface->w == keptWidth && surface->h == keptHeight;
    if (!layerKept) return false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w == layerWidth && h == layerHeight && drawIntoLayer() && layerKept;
  }

  // The layer onto the window, presented.
  void presentLayer() {
    SDL_SetRenderTarget(renderer, nullptr);
    forgetClip();
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(layer, 255, 255, 255);
    SDL_SetTextureAlphaMod(layer, 255);
    SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    layerKept = true;
  }
  bool deferring() const { return soft && soft->defers(); }

  void runDeferred() {
    deferred.run(
        *soft,
        [this](engine::TextureId id) -> const SoftTexture* {
          auto it = textures.find(id);
          return it == textures.end() ? nullptr : &it->second;
        },
        [this](const DrawCommand& c) { run(c); });
  }

  // Keeps a made texture under a new id (software: with what draws look up).
  engine::TextureId keep(SoftTexture&& entry);

  void clear(const engine::Color& c) {
    SDL_SetRenderDrawColor(renderer, channel(c.r), channel(c.g), channel(c.b), 255);
    setClip(nullptr);
    SDL_RenderClear(renderer);
  }

  // False when the clip hides everything.
  bool setClip(const engine::RectI* clip) {
    if (!clip) {
      if (clipOn) SDL_RenderSetClipRect(renderer, nullptr);
      clipOn = false;
      return true;
    }
    if (clip->w <= 0 || clip->h <= 0) return false;
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    if (!clipOn || !SDL_RectEquals(&r, &clipRect)) {
      SDL_RenderSetClipRect(renderer, &r);
      clipOn = true;
      clipRect = r;
    }
    return true;
  }

  void run(const DrawCommand& c) {
    if (!setClip(c.clipped ? &c.clip : nullptr)) return;
    const SDL_FRect dest{c.dest.x, c.dest.y, c.dest.w, c.dest.h};
    if (c.texture == 0) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, channel(c.color.r), channel(c.color.g), channel(c.color.b),
                             channel(c.color.a));
      SDL_RenderFillRectF(renderer, &dest);
      return;
    }
    auto it = textures.find(c.texture);
    if (it == textures.end()) return;
    const SoftTexture& t = it->second;
    const SDL_Rect source = c.sourceIn(t.width, t.height);
    if (t.tiles.size() == 1) {
      drawPiece(t, t.tiles.front(), source, dest, c, nullptr);
      return;
    }
    // Each tile draws its share of the source into its share of the dest.
    if (source.w <= 0 || source.h <= 0) return;
    const float sx = dest.w / static_cast<float>(source.w);
    const float sy = dest.h / static_cast<float>(source.h);
    for (const Tile& tile : t.tiles) {
      SDL_Rect part;
      if (!SDL_IntersectRect(&source, &tile.area, &part)) continue;
      const SDL_FRect piece{dest.x + static_cast<float>(part.x - source.x) * sx,
                            dest.y + static_cast<float>(part.y - source.y) * sy,
                            static_cast<float>(part.w) * sx, static_cast<float>(part.h) * sy};
      const SDL_FPoint centre{dest.x + dest.w / 2 - piece.x, dest.y + dest.h / 2 - piece.y};
      drawPiece(t, tile, part, piece, c, &centre);
    }
  }

  // `source` in the image's texels, inside the tile; `centre` turns a piece
  // of a larger draw about that draw's centre. Unturned parts on the
  // software renderer take its own path.
  void drawPiece(const SoftTexture& t, const Tile& tile, const SDL_Rect& source,
                 const SDL_FRect& dest, const DrawCommand& c, const SDL_FPoint* centre) {
    if (soft && c.degrees == 0) {
      soft->draw(t, tile, source, dest, c.color, clipOn ? &clipRect : nullptr);
      return;
    }
    const SDL_Rect local{source.x - tile.area.x, source.y - tile.area.y, source.w, source.h};
    soft::tint(tile.texture, c.color);
    if (c.degrees != 0)
      SDL_RenderCopyExF(renderer, tile.texture, &local, &dest, c.degrees, centre, SDL_FLIP_NONE);
    else
      SDL_RenderCopyF(renderer, tile.texture, &local, &dest);
  }

  void submit(const DrawCommand& c) {
    if (!finite(c.dest) || !(c.dest.w > 0) || !(c.dest.h > 0)) return;
    if (c.texture != 0 && !finite(c.source)) return;
    if (deferring()) {
      deferred.add(c);
      return;
    }
    if (recording()) frame.push_back(c);
    run(c);
  }
};

std::unique_ptr<SdlRenderer> SdlRenderer::headless(int width, int height, std::string* error) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    if (error)
      *error = "cannot draw a " + std::to_string(width) + "x" + std::to_string(height) + " frame";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!impl->surface) {
    if (error) *error = std::string("cannot make a frame in memory: ") + SDL_GetError();
    return nullptr;
  }
  impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
  if (!impl->renderer) {
    if (error) *error = std::string("cannot draw in memory: ") + SDL_GetError();
    return nullptr;
  }
  impl->soft = std::make_unique<soft::SoftDrawer>(impl->renderer);
  impl->soft->setSurface(impl->surface);
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::forWindow(SdlWindow& window, std::string* error) {
  if (!window.sdlRenderer()) {
    if (error) *error = "the window has no renderer";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->renderer = window.sdlRenderer();
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl->renderer, &info) != 0) info = SDL_RendererInfo{};
  if (info.flags & SDL_RENDERER_SOFTWARE) impl->soft = std::make_unique<soft::SoftDrawer>(impl->renderer);
  if (info.max_texture_width > 0) impl->maxTextureSide = std::min(kMaxSide, info.max_texture_width);
  if (info.max_texture_height > 0)
    impl->maxTextureSide = std::min(impl->maxTextureSide, info.max_texture_height);
  // Another user of the renderer may have left a clip behind.
  SDL_RenderSetClipRect(impl->renderer, nullptr);
  // SDL's software renderer draws into the window's surface: the frame is
  // drawn there the way a headless one is, our own cuts included.
  if (impl->soft && window.sdlWindow()) {
    impl->window = window.sdlWindow();
    impl->takeWindowSurface();
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

int SdlRenderer::width() const {
  _impl->takeWindowSurface();
  if (_impl->surface) return _impl->surface->w;
  int w = 0;
  SDL_GetRendererOutputSize(_impl->renderer, &w, nullptr);
  return w;
}

int SdlRenderer::height() const {
  _impl->takeWindowSurface();
  if (_impl->surface) return _impl->surface->h;
  int h = 0;
  SDL_GetRendererOutputSize(_impl->renderer, nullptr, &h);
  return h;
}

engine::TextureId SdlRenderer::createTexture(const engine::Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxImageSide ||
      image.height > kMaxImageSide ||
      static_cast<std::size_t>(image.width) * image.height > kMaxImagePixels ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return 0;
  SoftTexture entry;
  entry.width = image.width;
  entry.height = image.height;
  const int side = _impl->maxTextureSide;
  if (_impl->soft && image.width <= side && image.height <= side) {
    if (!entry.convertInto(_impl->renderer, image)) return 0;
    return _impl->keep(std::move(entry));
  }
  // ARGB8888 is every renderer's own format (and the scratch's): no
  // conversion per draw, and cut draws blend through the same code.
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(image.width) * image.height);
  soft::toArgb(image, argb.data(), image.width * 4);
  // Larger than one texture may be: in tiles.
  for (int y = 0; y < image.height; y += side)
    for (int x = 0; x < image.width; x += side) {
      const SDL_Rect area{x, y, std::min(side, image.width - x), std::min(side, image.height - y)};
      SDL_Texture* texture = SDL_CreateTexture(_impl->renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, area.w, area.h);
      if (texture) entry.tiles.push_back({texture, area});
      if (!texture ||
          SDL_UpdateTexture(texture, nullptr, &argb[static_cast<std::size_t>(y) * image.width + x],
                            image.width * 4) != 0) {
        entry.destroyTiles();
        return 0;
      }
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
  if (_impl->soft) entry.ownTexels = std::move(argb);
  return _impl->keep(std::move(entry));
}

engine::TextureId SdlRenderer::Impl::keep(SoftTexture&& entry) {
  const engine::TextureId id = nextId++;
  SoftTexture& kept = textures.emplace(id, std::move(entry)).first->second;
  if (soft && !kept.texels) kept.texels = kept.ownTexels.data();
  return id;
}

void SdlRenderer::destroyTexture(engine::TextureId id) {
  auto it = _impl->textures.find(id);
  if (it == _impl->textures.end()) return;
  if (_impl->deferring()) _impl->runDeferred();  // draws of it already asked for land
  it->second.destroyTiles();
  _impl->textures.erase(it);
}

void SdlRenderer::setOwnBlits(bool on) {
  if (_impl->deferring()) _impl->runDeferred();
  if (_impl->soft) _impl->soft->setOwnBlits(on);
}

bool SdlRenderer::drawsInMemory() const {
  return _impl->surface != nullptr;
}

int SdlRenderer::textureCount() const {
  return static_cast<int>(_impl->textures.size());
}

void SdlRenderer::beginFrame(const engine::Color& clear) {
  _impl->frame.clear();
  _impl->deferred.clear();
  _impl->takeWindowSurface();
  _impl->frameClear = clear;
  if (_impl->onGpu() && !_impl->drawIntoLayer() && _impl->layer) {
    SDL_DestroyTexture(_impl->layer);  // the output can no longer be drawn into it
    _impl->layer = nullptr;
    _impl->layerKept = false;
  }
  if (_impl->deferring()) {
    // A fill like any other, so that what covers it is not cleared first.
    fill({0, 0, static_cast<float>(width()), static_cast<float>(height())},
         {clear.r, clear.g, clear.b, 1}, nullptr);
    return;
  }
  _impl->clear(clear);
}

bool SdlRenderer::beginFrameOver() {
  _impl->takeWindowSurface();
  if (!_impl->frameKept()) return false;
  _impl->frame.clear();
  _impl->deferred.clear();
  return true;
}

void SdlRenderer::draw(engine::TextureId texture, const engine::RectF& source,
                       const engine::RectF& dest, const engine::Color& tint,
                       const engine::RectI* clip) {
  if (texture == 0) return;
  _impl->submit(
      DrawCommand{texture, source, dest, tint, clip != nullptr, clip ? *clip : engine::RectI{}});
}

void SdlRenderer::drawRotated(engine::TextureId texture, const engine::RectF& source,
                              const engine::RectF& dest, float degrees, const engine::Color& tint,
                              const engine::RectI* clip) {
  if (texture == 0) return;
  DrawCommand command{texture, source, dest, tint, clip != nullptr, clip ? *clip : engine::RectI{}};
  command.degrees = degrees;
  _impl->submit(command);
}

void SdlRenderer::fill(const engine::RectF& dest, const engine::Color& color,
                       const engine::RectI* clip) {
  _impl->submit(DrawCommand{0, {}, dest, color, clip != nullptr, clip ? *clip : engine::RectI{}});
}

void SdlRenderer::endFrame() {
  if (_impl->layer) {
    _impl->frame.clear();
    _impl->presentLayer();
  } else if (_impl->recording()) {
    std::swap(_impl->finished, _impl->frame);
    _impl->frame.clear();
    _impl->finishedClear = _impl->frameClear;
    SDL_RenderPresent(_impl->renderer);
  } else {
    if (_impl->deferring()) _impl->runDeferred();
    _impl->frame.clear();
    _impl->keptSurface = _impl->surface;
    _impl->keptWidth = _impl->surface->w;
    _impl->keptHeight = _impl->surface->h;
    if (_impl->window)
      SDL_RenderPresent(_impl->renderer);  // updates the window from its surface
    else
      SDL_RenderFlush(_impl->renderer);
  }
}

engine::Image SdlRenderer::capture() {
  if (_impl->deferring()) _impl->runDeferred();
  if (_impl->recording()) {
    // Draws the finished frame into the back buffer again; the next frame
    // clears it, so nothing of it is ever shown.
    _impl->clear(_impl->finishedClear);
    for (const DrawCommand& c : _impl->finished) _impl->run(c);
  }
  // The layer holds the frame a GPU window last showed.
  const bool fromLayer = _impl->layer && _impl->layerKept;
  if (fromLayer && SDL_SetRenderTarget(_impl->renderer, _impl->layer) != 0) return engine::Image{};
  _impl->setClip(nullptr);
  engine::Image image;
  image.width = fromLayer ? _impl->layerWidth : width();
  image.height = fromLayer ? _impl->layerHeight : height();
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const bool read = !image.rgba.empty() &&
                    SDL_RenderReadPixels(_impl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                         image.rgba.data(), image.width * 4) == 0;
  if (fromLayer) {
    SDL_SetRenderTarget(_impl->renderer, nullptr);
    _impl->forgetClip();
  }
  if (!read) return engine::Image{};
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

}  // namespace platform
