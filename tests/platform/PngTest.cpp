// PNG files through SDL_image: what goes in comes back exactly, and files
// that cannot be written or read say why.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/TempDir.h"
#include "platform/sdl/SdlPngWriter.h"

namespace {

using engine::Image;
using platform::SdlPngWriter;
using testing::HasSubstr;
using testing_support::TempDir;

// Odd width (rows are not a multiple of 8 bytes), every alpha level, and
// colour under zero alpha that a premultiplying path would lose.
Image pattern() {
  Image image(7, 5);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      const int i = y * image.width + x;
      // The casts keep the value modulo 256. For the last pixel, i = 34, red is 1258 and wraps to
      // 234, and green is -119 and wraps to 137. Pixel 0 has alpha 0 with green 255, the colour
      // that must survive.
      p[0] = static_cast<std::uint8_t>(i * 37);
      p[1] = static_cast<std::uint8_t>(255 - i * 11);
      p[2] = static_cast<std::uint8_t>(x * 40 + y);
      p[3] = static_cast<std::uint8_t>(i * 7);
    }
  return image;
}

TEST(PngTest, RoundTripIsPixelExact) {
  TempDir dir;
  SdlPngWriter codec;
  const Image original = pattern();
  const std::string path = dir.file("pattern.png");
  std::string error;
  ASSERT_TRUE(codec.writePng(original, path, &error)) << error;
  const auto back = codec.readPng(path, &error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->width, original.width);
  EXPECT_EQ(back->height, original.height);
  EXPECT_EQ(back->rgba, original.rgba);
}

TEST(PngTest, WriteRefusesWhatItCannotSave) {
  TempDir dir;
  SdlPngWriter codec;
  Image shortData = pattern();
  // One byte short: 139 bytes where 7 x 5 pixels of 4 bytes need 140.
  shortData.rgba.resize(shortData.rgba.size() - 1);
  const struct {
    const char* name;
    Image image;
    std::string path;
    const char* reason;
  } cases[] = {
      {"empty image", Image{}, dir.file("a.png"), "0x0"},
      {"data shorter than the size", shortData, dir.file("b.png"), "does not match"},
      {"no file name", pattern(), "", "no file name"},
      {"NUL in the name", pattern(), dir.file("c.png") + std::string(1, '\0') + "x", "NUL"},
      {"missing folder", pattern(), dir.file("missing/d.png"), "cannot write"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(codec.writePng(c.image, c.path, &error)) << c.name;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
  }
  // A name passed on as a C string would end at the NUL and create c.png, so that file must not
  // exist.
  EXPECT_FALSE(std::ifstream(dir.file("c.png")).good()) << "the name must not be cut at the NUL";
}

TEST(PngTest, AFileIsReplacedWholeThroughItsLinkAndADeviceIsWrittenAsItIs) {
  TempDir dir;
  SdlPngWriter codec;
  { std::ofstream(dir.file("real.png")) << "old"; }
  std::filesystem::create_symlink(dir.file("real.png"), dir.file("link.png"));
  std::string error;
  // The write goes to the link, but the content has to land in real.png. That file held "old"
  // before, so reading it as a PNG below proves it was replaced.
  ASSERT_TRUE(codec.writePng(pattern(), dir.file("link.png"), &error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png"))) << "the link stays a link";
  EXPECT_TRUE(codec.readPng(dir.file("real.png"), &error).has_value()) << error;
  EXPECT_TRUE(codec.writePng(pattern(), "/dev/null", &error)) << error;
  // /dev/full accepts being opened and fails each write for lack of space, which tests the error
  // path after a successful open.
  EXPECT_FALSE(codec.writePng(pattern(), "/dev/full", &error));
  EXPECT_THAT(error, HasSubstr("cannot write /dev/full: No space left on device"));
  // The two entries are real.png and link.png. A third would be a leftover from one of the writes.
  const std::filesystem::directory_iterator files(dir.path());
  EXPECT_EQ(std::distance(begin(files), end(files)), 2) << "no temporary file left";
}

TEST(PngTest, ReadRefusesWhatIsNotAUsablePng) {
  TempDir dir;
  SdlPngWriter codec;
  // The unnamed stream is destroyed at the end of the statement, so the file is flushed and closed
  // before it is read.
  std::ofstream(dir.file("text.png")) << "not an image at all";
  // A valid signature and header claiming 100000 x 100000 pixels, no data.
  const std::string huge(
      "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
  // The 29 bytes are 8 of signature, 4 of length, 4 of chunk type and 13 of header. Width and
  // height are 0x000186a0, or 100000, so the pixels would need 40000000000 bytes. The size must be
  // refused from the header alone.
  std::ofstream(dir.file("huge.png"), std::ios::binary) << huge;
  // 20 bytes end right after the width. The signature is intact, so this has to fail for its
  // incomplete header and not as a file that is no PNG.
  std::ofstream(dir.file("cut.png"), std::ios::binary) << huge.substr(0, 20);
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing.png", "cannot open"},
      {"text.png", "not a PNG"},
      {"huge.png", "too large"},
      {"cut.png", "no PNG header"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(codec.readPng(dir.file(c.file), &error).has_value()) << c.file;
    EXPECT_THAT(error, HasSubstr(c.reason)) << c.file;
  }
}

}  // namespace
