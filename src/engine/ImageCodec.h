#pragma once

#include <optional>
#include <string>

#include "engine/Image.h"

namespace engine {

// Saves and loads images as PNG files, alpha kept as is (straight).
class ImageCodec {
 public:
  virtual ~ImageCodec() = default;
  // Writes the file whole or not at all (an earlier file stays as it was).
  // False, with `error` filled, when the image is malformed, the path is not
  // a usable file name or the file could not be written.
  virtual bool writePng(const Image& image, const std::string& path, std::string* error) = 0;
  // Empty, with `error` filled, when the file is missing, not an image, or
  // too large to hold.
  virtual std::optional<Image> readPng(const std::string& path, std::string* error) = 0;
};

}  // namespace engine
