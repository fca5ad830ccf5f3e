#include "platform/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>

namespace platform {
namespace {

// Larger images are refused rather than allocated: a file's header alone
// could otherwise ask for gigabytes.
constexpr int kMaxSide = 16384;

Uint32 bigEndian32(const Uint8* p) {
  return Uint32(p[0]) << 24 | Uint32(p[1]) << 16 | Uint32(p[2]) << 8 | Uint32(p[3]);
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// A NUL inside the name would silently cut it short at the C boundary.
bool usablePath(const std::string& path, std::string* error) {
  if (path.empty()) return fail(error, "no file name given");
  if (path.find('\0') != std::string::npos) return fail(error, "file name holds a NUL byte");
  return true;
}

}  // namespace

bool SdlPngWriter::writePng(const engine::Image& image, const std::string& path,
                            std::string* error) {
  if (!usablePath(path, error)) return false;
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
    return fail(error, "cannot save a " + std::to_string(image.width) + "x" +
                           std::to_string(image.height) + " image");
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return fail(error, "image data does not match its size");
  // SDL only reads through the surface; the cast does not let it write.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail(error, std::string("cannot wrap the image: ") + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.c_str());
  SDL_FreeSurface(surface);
  if (result != 0) return fail(error, "cannot write " + path + ": " + IMG_GetError());
  return true;
}

std::optional<engine::Image> SdlPngWriter::readPng(const std::string& path, std::string* error) {
  if (!usablePath(path, error)) return std::nullopt;
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) {
    fail(error, "cannot open " + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  if (!IMG_isPNG(file)) {
    SDL_RWclose(file);
    fail(error, path + " is not a PNG file");
    return std::nullopt;
  }
  // The size from the header, checked before anything is decoded.
  Uint8 header[24];
  const bool headed = SDL_RWread(file, header, 1, sizeof header) == sizeof header &&
                      std::memcmp(header + 12, "IHDR", 4) == 0;
  const Uint32 width = headed ? bigEndian32(header + 16) : 0;
  const Uint32 height = headed ? bigEndian32(header + 20) : 0;
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
    SDL_RWclose(file);
    fail(error, path + (headed ? " is too large" : " has no PNG header"));
    return std::nullopt;
  }
  SDL_RWseek(file, 0, RW_SEEK_SET);
  SDL_Surface* loaded = IMG_LoadTyped_RW(file, 1, "PNG");
  if (!loaded) {
    fail(error, "cannot read " + path + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    fail(error, std::string("cannot convert ") + path + ": " + SDL_GetError());
    return std::nullopt;
  }
  engine::Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < image.height; ++y)
    std::memcpy(
        image.rgba.data() + row * y,
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y,
        row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

}  // namespace platform
