#include "platform/sdl/SdlTextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace platform {
namespace {

// SDL_ttf takes C strings: text past a NUL would never be drawn anyway.
std::string_view untilNul(std::string_view s) {
  return s.substr(0, s.find('\0'));
}

// Joiners, presentation selectors, keycaps, skin tones and tags: part of the
// emoji before them, drawn from its font.
bool joinsEmoji(char32_t c) {
  return c == 0x200d || c == 0xfe0f || c == 0x20e3 || (c >= 0x1f3fb && c <= 0x1f3ff) ||
         (c >= 0xe0020 && c <= 0xe007f);
}

// `source` scaled by `scale` (below one), each pixel the average of the
// source pixels it covers, weighted by their alpha so that edges keep
// their colours.
std::shared_ptr<engine::Image> scaledDown(const engine::Image& source, double scale) {
  const int w = std::max(1, static_cast<int>(source.width * scale + 0.5));
  const int h = std::max(1, static_cast<int>(source.height * scale + 0.5));
  auto out = std::make_shared<engine::Image>(w, h);
  for (int y = 0; y < h; ++y) {
    const int y0 = y * source.height / h, y1 = std::max(y0 + 1, (y + 1) * source.height / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * source.width / w, x1 = std::max(x0 + 1, (x + 1) * source.width / w);
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = source.pixel(sx, sy);
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
        }
      std::uint8_t* q = out->pixel(x, y);
      const int count = (y1 - y0) * (x1 - x0);
      if (a > 0) {
        q[0] = static_cast<std::uint8_t>(r / a + 0.5);
        q[1] = static_cast<std::uint8_t>(g / a + 0.5);
        q[2] = static_cast<std::uint8_t>(b / a + 0.5);
      }
      q[3] = static_cast<std::uint8_t>(a / count + 0.5);
    }
  }
  return out;
}

// A font file mapped into memory once: every size of every face in it reads
// from the mapping instead of seeking and reading the file again, which is
// most of what opening a size of a large CJK collection costs.
class MappedFile {
 public:
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // SDL reads memory of an int's size at most.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= INT_MAX) {
      void* data =
          ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (data != MAP_FAILED) {
        _data = data;
        _size = static_cast<std::size_t>(st.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (_data) ::munmap(_data, _size);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // A font reading from the mapping; nullptr when the file is not mapped.
  TTF_Font* open(int size, int index) const {
    if (!_data) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(_data, static_cast<int>(_size));
    return rw ? TTF_OpenFontIndexRW(rw, /*freesrc*/ 1, size, index) : nullptr;
  }

 private:
  void* _data = nullptr;
  std::size_t _size = 0;
};

}  // namespace

struct SdlTextRenderer::Impl {
  Options options;
  FcConfig* config = nullptr;
  bool ttf = false;
  bool traditional = false;
  std::string error;

  // Faces by (traditional, bold); an empty optional: looked for, not found.
  std::map<std::pair<bool, bool>, std::optional<Face>> faces;

  // One font a face, set to each size as it is asked for: opening a face
  // (its tables, its shaping plans) costs a millisecond, changing its size
  // little, and a first frame asks for a handful of sizes. Emboldening is a
  // style of the TTF_Font, and changing a style empties its glyph cache: an
  // emboldened face gets a font of its own.
  struct FontKey {
    std::string file;
    int index;
    bool synthetic;
    bool operator<(const FontKey& o) const {
      return std::tie(file, index, synthetic) < std::tie(o.file, o.index, o.synthetic);
    }
  };
  struct SizedFont {
    TTF_Font* font;
    int size;  // 0: unknown, after a failed change
  };
  // Declared before the fonts, so that it outlives every font reading it.
  std::map<std::string, std::unique_ptr<MappedFile>> files;
  std::map<FontKey, SizedFont> fonts;

  using Entry = std::pair<std::string, std::shared_ptr<const engine::Image>>;
  std::list<Entry> lru;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> cache;

  // The colour font, opened once at its first strike (its only size);
  // looked for at the first text that needs it.
  struct ColourFont {
    std::string file;
    TTF_Font* font = nullptr;
    double strikeSize = 0;  // the strike's em in pixels
  };
  std::optional<ColourFont> colour;
  bool colourLooked = false;

  ~Impl() {
    if (colour) TTF_CloseFont(colour->font);
    for (auto& [key, sized] : fonts) TTF_CloseFont(sized.font);
    if (ttf) TTF_Quit();
    if (config) FcConfigDestroy(config);
  }

  std::optional<Face> match(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return std::nullopt;

    std::optional<Face> face;
    bool named = false;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &value) == FcResultMatch; ++i)
      if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0)
        named = true;
    FcChar8* file = nullptr;
    if (named && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
      int index = 0, weight = FC_WEIGHT_REGULAR;
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
      // The upper bits number a variable font's named instances.
      face = Face{family, reinterpret_cast<const char*>(file), index & 0xffff,
                  bold && weight < FC_WEIGHT_DEMIBOLD};
    }
    FcPatternDestroy(found);
    return face;
  }

  const std::optional<Face>& faceFor(bool bold) {
    const auto key = std::make_pair(traditional, bold);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    std::optional<Face> chosen;
    std::string tried;
    if (config && ttf) {
      for (const std::string& family :
           traditional ? options.traditionalFamilies : options.simplifiedFamilies) {
        tried += (tried.empty() ? "" : ", ") + family;
        std::optional<Face> face = match(family, bold);
        if (!face) continue;
        // The file must open as a font, not just be listed; the size opened
        // to find out stays open for the labels of that size.
        if (font(*face, 16)) {
          chosen = std::move(face);
          break;
        }
      }
    }
    if (!chosen) {
      error = !config ? "fontconfig could not be loaded"
              : !ttf
                  ? std::string("SDL_ttf could not start: ") + TTF_GetError()
                  : "no font found for " + std::string(traditional ? "Traditional" : "Simplified") +
                        " Chinese or Latin text (tried " + tried + ")";
      engine::Log::error(error);
    }
    return faces.emplace(key, std::move(chosen)).first->second;
  }

  // Through the file's mapping, or from the file itself when it cannot be mapped.
  TTF_Font* openFont(const std::string& file, int size, int index) {
    auto it = files.find(file);
    if (it == files.end()) it = files.emplace(file, std::make_unique<MappedFile>(file)).first;
    if (TTF_Font* mapped = it->second->open(size, index)) return mapped;
    return TTF_OpenFontIndex(file.c_str(), size, index);
  }

  // The face's font at `size`, good until the next call asks for another.
  TTF_Font* font(const Face& face, int size) {
    FontKey key{face.file, face.index, face.syntheticBold};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
      TTF_Font* font = openFont(face.file, size, face.index);
      if (!font) {
        error = "cannot open " + face.file + ": " + TTF_GetError();
        return nullptr;
      }
      if (face.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      return fonts.emplace(std::move(key), SizedFont{font, size}).first->second.font;
    }
    SizedFont& sized = it->second;
    if (sized.size != size) {
      // Opening at a size sets it the same way: the glyphs are the same.
      if (TTF_SetFontSize(sized.font, size) != 0) {
        sized.size = 0;
        error = "cannot draw " + face.file + " at " + std::to_string(size) + ": " + TTF_GetError();
        return nullptr;
      }
      sized.size = size;
    }
    return sized.font;
  }

  // The font for a request, styled; nullptr (error set) when there is none.
  TTF_Font* fontFor(int pixelSize, bool bold) {
    if (pixelSize <= 0 || pixelSize > kMaxPixelSize) {
      error = "text size " + std::to_string(pixelSize) + " is out of range";
      return nullptr;
    }
    const std::optional<Face>& face = faceFor(bold);
    if (!face) return nullptr;
    return font(*face, pixelSize);
  }

  // Listed by fontconfig with its strike's pixel size: a colour bitmap font.
  std::optional<ColourFont> findColourFont() {
    if (!config || !ttf) return std::nullopt;
    // Colour glyphs came with SDL_ttf 2.0.18; an older one draws them as
    // grey boxes, worse than the face's own missing-glyph box.
    const SDL_version* linked = TTF_Linked_Version();
    if (SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) < SDL_VERSIONNUM(2, 0, 18)) {
      engine::Log::info("SDL_ttf before 2.0.18 draws no colour glyphs: emoji are not shown");
      return std::nullopt;
    }
    for (const std::string& family : options.colourFamilies) {
      FcPattern* pattern = FcPatternCreate();
      FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_PIXEL_SIZE, nullptr);
      if (!pattern || !objects) {
        if (pattern) FcPatternDestroy(pattern);
        if (objects) FcObjectSetDestroy(objects);
        return std::nullopt;
      }
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      FcFontSet* set = FcFontList(config, pattern, objects);
      FcObjectSetDestroy(objects);
      FcPatternDestroy(pattern);
      std::optional<ColourFont> found;
      for (int i = 0; set && i < set->nfont && !found; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        double pixels = 0;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetDouble(set->fonts[i], FC_PIXEL_SIZE, 0, &pixels) != FcResultMatch ||
            pixels <= 0)
          continue;
        FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
        const std::string path = reinterpret_cast<const char*>(file);
        // Size 0 of a bitmap font is its first strike.
        if (TTF_Font* font = openFont(path, 0, index & 0xffff))
          found = ColourFont{path, font, pixels};
      }
      if (set) FcFontSetDestroy(set);
      if (found) return found;
    }
    return std::nullopt;
  }

  const ColourFont* colourFont() {
    if (!colourLooked) {
      colourLooked = true;
      colour = findColourFont();
    }
    return colour ? &*colour : nullptr;
  }

  // The face's font at whatever size it is open at, for asking which glyphs it has.
  TTF_Font* anySize(const Face& face) {
    auto it = fonts.find(FontKey{face.file, face.index, face.syntheticBold});
    return it != fonts.end() && it->second.size > 0 ? it->second.font : font(face, 16);
  }

  // The text cut where it changes between `main`'s glyphs and the colour
  // font's (for characters `main` lacks); the flag says which each piece is.
  std::vector<std::pair<std::string_view, bool>> runs(TTF_Font* main, std::string_view text) {
    std::vector<std::pair<std::string_view, bool>> out;
    const ColourFont* colourGlyphs = nullptr;
    std::size_t start = 0;
    bool inColour = false;
    for (std::size_t at = 0; at < text.size();) {
      const auto [c, length, valid] = engine::utf8::decode(text, at);
      bool isColour = inColour && joinsEmoji(c);
      if (!isColour && c > 0x7f && !TTF_GlyphIsProvided32(main, c)) {
        if (!colourGlyphs) colourGlyphs = colourFont();
        isColour = colourGlyphs && TTF_GlyphIsProvided32(colourGlyphs->font, c);
      }
      if (at > 0 && isColour != inColour) {
        out.emplace_back(text.substr(start, at - start), inColour);
        start = at;
      }
      inColour = isColour;
      at += length;
    }
    if (start < text.size()) out.emplace_back(text.substr(start), inColour);
    return out;
  }

  // Colour glyphs at `size`: the strike scaled to that em size.
  std::shared_ptr<engine::Image> rasterizeColour(const std::string& text, int size) {
    const ColourFont& c = *colourFont();
    SDL_Surface* surface = TTF_RenderUTF8_Blended(c.font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
      error = std::string("cannot render colour text: ") + TTF_GetError();
      return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!converted) {
      error = std::string("cannot convert colour text: ") + SDL_GetError();
      return nullptr;
    }
    engine::Image strike(converted->w, converted->h);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(converted->pixels) +
                      static_cast<std::size_t>(converted->pitch) * y,
                  static_cast<std::size_t>(converted->w) * 4, strike.pixel(0, y));
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return scaledDown(strike, std::min(1.0, size / c.strikeSize));
  }

  // Pieces from both fonts on one baseline, as high as a line of `main`.
  std::shared_ptr<const engine::Image> compose(
      TTF_Font* main, int size, const std::vector<std::pair<std::string_view, bool>>& pieces) {
    const ColourFont& c = *colourFont();
    const int ascent = TTF_FontAscent(main);
    const double scale = std::min(1.0, size / c.strikeSize);
    const int colourAscent = static_cast<int>(TTF_FontAscent(c.font) * scale + 0.5);
    std::vector<std::pair<std::shared_ptr<const engine::Image>, int>> images;  // image, top
    int width = 0, height = TTF_FontHeight(main);
    for (const auto& [text, isColour] : pieces) {
      std::shared_ptr<const engine::Image> image =
          isColour ? rasterizeColour(std::string(text), size) : rasterize(main, std::string(text));
      if (!image) return nullptr;
      const int top = isColour ? ascent - colourAscent : 0;
      width += image->width;
      height = std::max(height, top + image->height);
      images.emplace_back(std::move(image), top);
    }
    auto out = std::make_shared<engine::Image>(width, height);
    int x = 0;
    for (const auto& [image, top] : images) {
      for (int y = 0; y < image->height; ++y) {
        const int to = top + y;
        if (to < 0 || to >= height) continue;
        std::copy_n(image->pixel(0, y), static_cast<std::size_t>(image->width) * 4,
                    out->pixel(x, to));
      }
      x += image->width;
    }
    out->ownColours = std::any_of(pieces.begin(), pieces.end(),
                                  [](const auto& piece) { return piece.second; });
    return out;
  }

  std::string cacheKey(const Face& face, int size, std::string_view text) const {
    std::string key = face.file;
    key += '\0';
    key += std::to_string(face.index) + ':' + std::to_string(size) + ':' +
           (face.syntheticBold ? 'b' : 'r');
    key += '\0';
    key += text;
    return key;
  }

  std::shared_ptr<const engine::Image> rasterize(TTF_Font* f, const std::string& text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
      error = std::string("cannot render text: ") + TTF_GetError();
      return nullptr;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
      if (!surface) {
        error = std::string("cannot convert text: ") + SDL_GetError();
        return nullptr;
      }
    }
    auto image = std::make_shared<engine::Image>();
    image->width = surface->w;
    image->height = surface->h;
    image->rgba.assign(static_cast<std::size_t>(surface->w) * surface->h * 4, 255);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      const auto* row =
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                          static_cast<std::size_t>(surface->pitch) * y);
      std::uint8_t* out = image->rgba.data() + static_cast<std::size_t>(surface->w) * 4 * y;
      // White throughout; the coverage is all that the glyphs carry.
      for (int x = 0; x < surface->w; ++x) out[x * 4 + 3] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
  }
};

SdlTextRenderer::SdlTextRenderer() : SdlTextRenderer(Options{}) {}

SdlTextRenderer::SdlTextRenderer(Options options) : _impl(std::make_unique<Impl>()) {
  _impl->options = std::move(options);
  _impl->config = FcInitLoadConfigAndFonts();
  _impl->ttf = TTF_Init() == 0;
}

SdlTextRenderer::~SdlTextRenderer() = default;

void SdlTextRenderer::setLanguage(std::string_view tag) {
  _impl->traditional = usesTraditionalChinese(tag);
}

bool SdlTextRenderer::available() {
  return _impl->faceFor(false).has_value();
}

std::string SdlTextRenderer::error() const {
  return _impl->error;
}

std::optional<SdlTextRenderer::Face> SdlTextRenderer::face(bool bold) {
  return _impl->faceFor(bold);
}

std::optional<std::string> SdlTextRenderer::colourFontFile() {
  const auto* colour = _impl->colourFont();
  return colour ? std::optional<std::string>(colour->file) : std::nullopt;
}

std::vector<std::string_view> SdlTextRenderer::colourRuns(std::string_view utf8, bool bold) {
  const std::string_view text = untilNul(utf8);
  const std::optional<Face>& face = _impl->faceFor(bold);
  TTF_Font* main = face ? _impl->anySize(*face) : nullptr;
  if (!main || text.empty()) return {utf8};
  std::vector<std::string_view> out;
  for (const auto& [piece, isColour] : _impl->runs(main, text)) out.push_back(piece);
  return out;
}

std::size_t SdlTextRenderer::cacheSize() const {
  return _impl->lru.size();
}

std::shared_ptr<const engine::Image> SdlTextRenderer::render(std::string_view utf8, int pixelSize,
                                                             bool bold) {
  const std::string_view text = untilNul(utf8);
  if (text.empty()) return nullptr;
  TTF_Font* f = _impl->fontFor(pixelSize, bold);
  if (!f) return nullptr;
  const std::string key = _impl->cacheKey(*_impl->faceFor(bold), pixelSize, text);
  auto it = _impl->cache.find(key);
  if (it != _impl->cache.end()) {
    _impl->lru.splice(_impl->lru.begin(), _impl->lru, it->second);
    return it->second->second;
  }
  const auto runs = _impl->runs(f, text);
  std::shared_ptr<const engine::Image> image =
      runs.size() == 1 && !runs[0].second ? _impl->rasterize(f, std::string(text))
                                          : _impl->compose(f, pixelSize, runs);
  if (!image || _impl->options.cacheCapacity == 0) return image;
  while (_impl->lru.size() >= _impl->options.cacheCapacity) {
    _impl->cache.erase(_impl->lru.back().first);
    _impl->lru.pop_back();
  }
  _impl->lru.emplace_front(key, image);
  _impl->cache.emplace(key, _impl->lru.begin());
  return image;
}

engine::TextMetrics SdlTextRenderer::measure(std::string_view utf8, int pixelSize, bool bold) {
  engine::TextMetrics metrics;
  TTF_Font* f = _impl->fontFor(pixelSize, bold);
  if (!f) return metrics;
  metrics.height = TTF_FontHeight(f);
  metrics.ascent = TTF_FontAscent(f);
  const std::string text(untilNul(utf8));
  if (text.empty()) return metrics;
  const auto runs = _impl->runs(f, text);
  if (runs.size() > 1 || runs[0].second) {
    // Colour glyphs are sized by their strike: as drawn.
    if (const auto image = render(text, pixelSize, bold)) {
      metrics.width = image->width;
      metrics.height = image->height;
    }
    return metrics;
  }
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0) {
    metrics.width = w;
    metrics.height = h;
  }
  return metrics;
}

}  // namespace platform
