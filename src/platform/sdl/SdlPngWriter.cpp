#include "platform/sdl/SdlPngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstring>

#include "platform/desktop/WholeFile.h"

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

// An SDL stream that appends what is written to a string: the PNG is made in
// memory and written out whole, so that no failure leaves half a file.
Sint64 growingSize(SDL_RWops* stream) {
  return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}
Sint64 growingSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  // Only asking where it stands is answered: the encoder writes in order.
  return offset == 0 && whence != RW_SEEK_SET ? growingSize(stream) : -1;
}
size_t growingWrite(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  static_cast<std::string*>(stream->hidden.unknown.data1)
      ->append(static_cast<const char*>(data), size * count);
  return count;
}
size_t noRead(SDL_RWops*, void*, size_t, size_t) {
  return 0;
}
int closeGrowing(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

SDL_RWops* growingStream(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->size = growingSize;
  stream->seek = growingSeek;
  stream->read = noRead;
  stream->write = growingWrite;
  stream->close = closeGrowing;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  return stream;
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
  std::string bytes;
  SDL_RWops* stream = growingStream(bytes);
  const int result = stream ? IMG_SavePNG_RW(surface, stream, /*freedst*/ 1) : -1;
  SDL_FreeSurface(surface);
  if (result != 0) return fail(error, "cannot encode " + path + ": " + IMG_GetError());
  return writeWholeFile(path, bytes, error);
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
