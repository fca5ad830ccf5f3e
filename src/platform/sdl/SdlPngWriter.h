/*
 * Saves and loads whole images as PNG; failure returns false or nullopt, with the reason in
 * `error` unless that is null.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/ImageCodec.h"

namespace platform {

// PNG files through SDL_image.
class SdlPngWriter final : public engine::ImageCodec {
 public:
  bool writePng(const engine::Image& image, const std::string& path, std::string* error) override;
  std::optional<engine::Image> readPng(const std::string& path, std::string* error) override;
};

}  // namespace platform
