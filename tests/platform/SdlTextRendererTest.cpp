// Text through SDL_ttf and fontconfig: real glyphs for Latin and both
// Chinese scripts, the face each language picks, the cache, and a machine
// without the fonts.

#include "platform/sdl/SdlTextRenderer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/Log.h"

namespace {

using engine::Image;
using platform::SdlTextRenderer;
using testing::HasSubstr;

// Pixel size shared by most tests here. Several bounds are fractions or multiples of it, so
// changing it moves them too, while fixed pixel counts such as 50 and 20 stay put.
constexpr int kSize = 24;
// U+0378, unassigned: the font's missing-glyph box.
const std::string kUnassigned = "\xcd\xb8";

// Counts pixels more than about half opaque, so faint antialiased edges are left out. Each
// comparison adds 0 or 1 to the sum.
int inkedPixels(const Image& image) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += image.alpha(x, y) > 128;
  return n;
}

// Steps through the RGBA bytes four at a time and skips alpha, so fully transparent pixels must be
// white as well. An image with no pixels passes.
bool allWhite(const Image& image) {
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    if (image.rgba[i] != 255 || image.rgba[i + 1] != 255 || image.rgba[i + 2] != 255) return false;
  return true;
}

// Splits UTF-8 into its characters (all of them well formed here).
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    // The byte must be unsigned: where plain char is signed, a lead byte such as 0xe8 would be
    // negative, pass the test for < 0x80 and be cut off as a one-byte character.
    const unsigned char lead = text[i];
    // The lead byte alone gives the length. 莊 is e8 8e 8a: 0xe8 is not below 0xe0 but is below
    // 0xf0, so three bytes are taken and i lands on the next lead byte.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// GoogleTest builds a new fixture object for each test, so a language set or an image cached in
// one test cannot reach another.
class SdlTextRendererTest : public ::testing::Test {
 protected:
  // Chinese glyphs need Noto Sans CJK; on a machine with only the fallback
  // the checks on them cannot hold.
  void requireCjkFace() {
    const auto face = text.face(false);
    ASSERT_TRUE(face.has_value()) << text.error();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: the SC and TC families both pass.
    if (face->family.rfind("Noto Sans CJK", 0) != 0)
      GTEST_SKIP() << "Noto Sans CJK is not installed (using " << face->family << ")";
  }

  SdlTextRenderer text;
};

TEST_F(SdlTextRendererTest, LatinRendersWhiteGlyphsSizedAsMeasured) {
  text.setLanguage("en");
  ASSERT_TRUE(text.available()) << text.error();
  const auto image = text.render("Banker 123", kSize, false);
  ASSERT_NE(image, nullptr) << text.error();
  const engine::TextMetrics metrics = text.measure("Banker 123", kSize, false);
  // Layout relies on measure() agreeing with render() without an image being drawn, so the sizes
  // are compared exactly rather than within a tolerance.
  EXPECT_EQ(image->width, metrics.width);
  EXPECT_EQ(image->height, metrics.height);
  EXPECT_GT(metrics.ascent, 0);
  EXPECT_LE(metrics.ascent, metrics.height);
  EXPECT_GE(image->height, kSize);
  // Ten characters at half of 24 pixels would be about 120 wide; the bound of 96 leaves room for
  // narrow letters and the space.
  EXPECT_GT(image->width, 4 * kSize) << "ten characters of about half an em";
  EXPECT_TRUE(allWhite(*image)) << "the colour comes from the tint";
  EXPECT_GT(inkedPixels(*image), 50);
  EXPECT_EQ(image->alpha(0, 0), 0) << "background stays transparent";
}

// Pixels whose colour is not a grey: a colour glyph's, never a tinted one's.
int colouredPixels(const Image& image) {
  int n = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const std::uint8_t* p = &image.rgba[i];
    // The bytes are promoted to int before the subtraction, so a difference may be negative and
    // needs abs. An opaque 255, 200, 0 counts because its first gap is 55; white or grey has gaps
    // of 0 and does not.
    n += p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40);
  }
  return n;
}

// Checks first how colourRuns() splits a string, then what render() makes of the pieces. Runs come
// back in text order, neighbouring emoji share one run, and joining the runs gives the original
// string back.
TEST_F(SdlTextRendererTest, EmojiAreCutOutAndDrawnInColourAtTheTextsSize) {
  requireCjkFace();
  if (!text.colourFontFile()) GTEST_SKIP() << "no colour emoji font (fonts-noto-color-emoji)";
  const std::string text1 = "Lucky \U0001F340\U0001F389 shoe \U0001F600";
  EXPECT_THAT(text.colourRuns(text1, false),
              testing::ElementsAre("Lucky ", "\U0001F340\U0001F389", " shoe ", "\U0001F600"));
  // A family joined by zero-width joiners, a thumb with its skin tone: one piece each.
  const std::string family = "\U0001F469\u200D\U0001F469\u200D\U0001F467";
  EXPECT_THAT(text.colourRuns("a" + family + "\U0001F44D\U0001F3FD", true),
              testing::ElementsAre("a", family + "\U0001F44D\U0001F3FD"));
  // The star is a symbol rather than a letter, yet the line stays in one run: being a symbol is
  // not enough to be cut out.
  EXPECT_THAT(text.colourRuns("和 ★ b", false), testing::ElementsAre("和 ★ b"))
      << "what the face has stays with it";

  const auto emoji = text.render("\U0001F600", kSize, false);
  const auto letter = text.render("a", kSize, false);
  ASSERT_TRUE(emoji && letter) << text.error();
  EXPECT_TRUE(emoji->ownColours);
  EXPECT_FALSE(letter->ownColours);
  // With kSize at 24 the bound is 144 strongly coloured pixels, a quarter of the em square. A
  // glyph drawn in white would score 0.
  EXPECT_GT(colouredPixels(*emoji), kSize * kSize / 4) << "a colour face, not a missing-glyph box";
  EXPECT_EQ(emoji->height, letter->height) << "as high as a line of the text";
  EXPECT_GE(emoji->width, kSize);
  // The limit is 48 pixels, so a strike left at its own 109 would fail here.
  EXPECT_LE(emoji->width, 2 * kSize) << "the 109-pixel strike scaled to the em";
  // A line that mixes plain and coloured runs must also measure as wide as it is drawn, since the
  // two runs come from different fonts.
  EXPECT_EQ(text.measure("a\U0001F600", kSize, false).width,
            text.render("a\U0001F600", kSize, false)->width);
}

TEST_F(SdlTextRendererTest, ChineseRendersRealGlyphsInBothScripts) {
  requireCjkFace();
  const struct {
    const char* language;
    std::string text;
  } cases[] = {{"zh-TW", "莊閒和"}, {"zh-CN", "庄闲和"}};
  for (const auto& c : cases) {
    text.setLanguage(c.language);
    // Drawn again for each language, because the box has to come from the same face as the glyphs
    // it is compared with.
    const auto tofu = text.render(kUnassigned, kSize, false);
    ASSERT_NE(tofu, nullptr) << text.error();
    const auto line = text.render(c.text, kSize, false);
    ASSERT_NE(line, nullptr) << c.language << ": " << text.error();
    // Three em-wide glyphs at 24 pixels make 72; nine tenths of that, in integer arithmetic, is
    // 64.
    EXPECT_GE(line->width, 3 * kSize * 9 / 10) << c.language << ": three full-width glyphs";
    // Holds the pixels of the glyphs already drawn for this language. Requiring each new one to
    // differ from them catches a face that draws one same shape for different characters.
    std::vector<std::vector<std::uint8_t>> seen;
    for (const std::string& ch : characters(c.text)) {
      const auto glyph = text.render(ch, kSize, false);
      ASSERT_NE(glyph, nullptr) << c.language << " " << ch;
      EXPECT_GT(inkedPixels(*glyph), 20) << c.language << " " << ch;
      EXPECT_NE(glyph->rgba, tofu->rgba) << c.language << " " << ch << " is the missing-glyph box";
      for (const auto& other : seen) EXPECT_NE(glyph->rgba, other) << c.language << " " << ch;
      seen.push_back(glyph->rgba);
    }
  }
}

// Tags that are not Chinese are expected to get the simplified face, as "en" and "fr" show. The
// second half then checks that the choice changes the drawn pixels and not just the reported name.
TEST_F(SdlTextRendererTest, LanguagePicksTheFace) {
  requireCjkFace();
  const struct {
    const char* tag;
    const char* family;
  } cases[] = {
      {"en", "Noto Sans CJK SC"},    {"zh-CN", "Noto Sans CJK SC"}, {"zh-TW", "Noto Sans CJK TC"},
      {"zh_HK", "Noto Sans CJK TC"}, {"fr", "Noto Sans CJK SC"},
  };
  for (const auto& c : cases) {
    text.setLanguage(c.tag);
    const auto face = text.face(false);
    ASSERT_TRUE(face.has_value()) << c.tag;
    EXPECT_EQ(face->family, c.family) << c.tag;
  }
  // One collection holds both faces: only the right index gives each
  // script its own shape of 骨.
  text.setLanguage("zh-CN");
  const auto simplified = text.face(false);
  const auto simplifiedGlyph = text.render("骨", kSize, false);
  text.setLanguage("zh-TW");
  const auto traditional = text.face(false);
  const auto traditionalGlyph = text.render("骨", kSize, false);
  ASSERT_NE(simplifiedGlyph, nullptr);
  ASSERT_NE(traditionalGlyph, nullptr);
  EXPECT_NE(simplified->index, traditional->index);
  EXPECT_NE(simplifiedGlyph->rgba, traditionalGlyph->rgba);
}

// The table covers both separators, mixed case and the order of precedence. A script subtag beats
// the region: zh-Hant-CN is traditional and zh-Hans-TW is not. The language must be exactly zh, so
// zhx-TW and en-TW stay false despite their region.
TEST(SdlTextRendererLanguage, TraditionalChineseByScriptThenRegion) {
  const struct {
    const char* tag;
    bool traditional;
  } cases[] = {
      {"zh-TW", true},   {"zh_TW", true},      {"ZH-hk", true},       {"zh-MO", true},
      {"zh-Hant", true}, {"zh-Hant-CN", true}, {"zh-Hans-TW", false}, {"zh", false},
      {"zh-CN", false},  {"zh-SG", false},     {"zh-Hans", false},    {"en", false},
      {"en-TW", false},  {"zhx-TW", false},    {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::usesTraditionalChinese(c.tag), c.traditional) << "\"" << c.tag << "\"";
}

TEST_F(SdlTextRendererTest, BoldIsHeavier) {
  text.setLanguage("en");
  const auto regular = text.render("Player", kSize, false);
  const auto bold = text.render("Player", kSize, true);
  ASSERT_NE(regular, nullptr) << text.error();
  ASSERT_NE(bold, nullptr) << text.error();
  // Bold must have over a tenth more ink: with 200 regular pixels the limit is 220, and 221
  // passes. A bold request answered with the regular face would fail.
  EXPECT_GT(inkedPixels(*bold), inkedPixels(*regular) * 11 / 10);
  EXPECT_EQ(text.measure("Player", kSize, true).width, bold->width);
}

// The comparisons are between pointers, not pixels: equality means the very same image object was
// handed back, so nothing was drawn again.
TEST_F(SdlTextRendererTest, CacheReturnsTheSameImageForTheSameRequest) {
  text.setLanguage("zh-TW");
  const auto first = text.render("和 12", kSize, false);
  ASSERT_NE(first, nullptr) << text.error();
  EXPECT_EQ(text.render("和 12", kSize, false), first);
  // Any part of the request that changes the pixels is a different entry.
  EXPECT_NE(text.render("和 12", kSize + 1, false), first);
  EXPECT_NE(text.render("和 12", kSize, true), first);
  EXPECT_NE(text.render("和 13", kSize, false), first);
  // Asked once more after three other entries were added, to show that they sit beside the first
  // one and do not replace it.
  EXPECT_EQ(text.render("和 12", kSize, false), first);
}

TEST(SdlTextRendererCache, EvictsTheLeastRecentlyUsedBeyondItsBound) {
  SdlTextRenderer::Options options;
  // With room for three, the order from oldest to newest runs a, b, c; asking for a again makes it
  // b, c, a; drawing d drops b and leaves c, a, d.
  options.cacheCapacity = 3;
  SdlTextRenderer text(options);
  ASSERT_TRUE(text.available()) << text.error();
  const auto a = text.render("a", kSize, false);
  const auto b = text.render("b", kSize, false);
  text.render("c", kSize, false);
  EXPECT_EQ(text.render("a", kSize, false), a);  // now the most recent
  text.render("d", kSize, false);                // pushes out b, the oldest
  EXPECT_EQ(text.cacheSize(), 3u);
  EXPECT_EQ(text.render("a", kSize, false), a);
  const auto bAgain = text.render("b", kSize, false);
  // The old b is still held here, so its address cannot be reused for the new image and differing
  // pointers prove a second drawing. The cache is full again at this point, so bringing b back
  // pushes out c.
  EXPECT_NE(bAgain, b) << "b should have been evicted and rendered anew";
  EXPECT_EQ(bAgain->rgba, b->rgba);
  EXPECT_EQ(text.cacheSize(), 3u);
  // A caller holding an evicted image keeps it whole.
  EXPECT_EQ(b->rgba.size(), static_cast<std::size_t>(b->width) * b->height * 4);
}

// Every size of a face reads from one copy of its file: sizes left for many
// others, then come back to, draw exactly what they drew before.
TEST(SdlTextRendererFonts, SizesReopenedAfterBeingClosedDrawTheSame) {
  SdlTextRenderer::Options options;
  options.cacheCapacity = 0;  // every request is drawn anew
  SdlTextRenderer text(options);
  ASSERT_TRUE(text.available()) << text.error();
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    const auto first = text.render("庄 Banker 7", 12, bold);
    ASSERT_NE(first, nullptr) << text.error();
    // Goes through 40 other sizes, 13 to 52, so that size 12 has long been out of use when it is
    // asked for again.
    for (int size = 13; size < 13 + 40; ++size) ASSERT_NE(text.render("x", size, bold), nullptr);
    const auto again = text.render("庄 Banker 7", 12, bold);
    ASSERT_NE(again, nullptr) << text.error();
    EXPECT_EQ(again->width, first->width);
    EXPECT_EQ(again->rgba, first->rgba);
  }
}

// A size come to from others draws what SDL_ttf draws with the face opened
// at that size, regular and bold, small and large.
TEST(SdlTextRendererFonts, ASizeDrawsTheSameWhateverWasDrawnBefore) {
  // Compares the renderer's output with a reference drawn directly through SDL_ttf. Caching is
  // off, so each render() call below does its drawing and leaves its effect on the fonts before
  // the line under test is drawn.
  SdlTextRenderer::Options options;
  options.cacheCapacity = 0;
  SdlTextRenderer text(options);
  ASSERT_TRUE(text.available()) << text.error();
  // The test opens fonts of its own, so it takes its own SDL_ttf initialisation. SDL_ttf counts
  // these calls, and the TTF_Quit() at the end gives back just this one while the renderer is
  // still alive.
  ASSERT_EQ(TTF_Init(), 0);
  const char* line = "Banker 庄 7";
  for (const bool bold : {false, true})
    for (const int size : {9, 16, 27, 68}) {
      SCOPED_TRACE(std::string(bold ? "bold " : "regular ") + std::to_string(size));
      // Draws in the opposite weight at a larger and a smaller size, and then in the tested weight
      // three pixels up, so the tested size is reached from a different size and weight.
      for (const int other : {40, 11}) ASSERT_NE(text.render("Tie 和", other, !bold), nullptr);
      ASSERT_NE(text.render("Player 闲 8", size + 3, bold), nullptr);
      const auto drawn = text.render(line, size, bold);
      const engine::TextMetrics measured = text.measure(line, size, bold);
      ASSERT_NE(drawn, nullptr) << text.error();

      const auto face = text.face(bold);
      ASSERT_TRUE(face);
      // A collection file holds several faces, so the path alone would open the first one; the
      // index selects the face the renderer reported.
      TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), size, face->index);
      ASSERT_NE(font, nullptr);
      // When the family has no bold face of its own, the weight is made by SDL_ttf's style, and
      // the reference needs the same style to be comparable.
      if (face->syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      EXPECT_EQ(measured.ascent, TTF_FontAscent(font));
      SDL_Surface* reference = TTF_RenderUTF8_Blended(font, line, SDL_Color{255, 255, 255, 255});
      ASSERT_NE(reference, nullptr);
      // Converting to a known 32-bit layout puts alpha in the top byte of each pixel value, which
      // the shift by 24 below depends on.
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(reference, SDL_PIXELFORMAT_ARGB8888, 0);
      ASSERT_NE(argb, nullptr);
      EXPECT_EQ(drawn->width, argb->w);
      EXPECT_EQ(drawn->height, argb->h);
      EXPECT_EQ(measured.width, argb->w);
      // Mismatches are totalled and checked once, so a bad glyph gives one failure with a count
      // instead of one for each pixel.
      int wrong = 0;
      // A size mismatch above does not stop the test, so the loops cover just the area both images
      // have and stay inside both buffers.
      for (int y = 0; y < std::min(drawn->height, argb->h); ++y)
        for (int x = 0; x < std::min(drawn->width, argb->w); ++x) {
          // The pitch is in bytes and may include padding after the row, so the row start is
          // worked out on a byte pointer before it is read as 32-bit pixels.
          const auto* row = reinterpret_cast<const std::uint32_t*>(
              static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
          wrong += drawn->pixel(x, y)[3] != row[x] >> 24;
        }
      EXPECT_EQ(wrong, 0);
      SDL_FreeSurface(argb);
      SDL_FreeSurface(reference);
      // The font has to be closed before the TTF_Quit() that follows the loops.
      TTF_CloseFont(font);
    }
  TTF_Quit();
}

TEST(SdlTextRendererFonts, WithoutAnyFontReportsAndDrawsNothing) {
  SdlTextRenderer::Options options;
  // Both lists are replaced, since a language whose list kept its defaults could still find an
  // installed font.
  options.simplifiedFamilies = {"No Such Family Anywhere"};
  options.traditionalFamilies = {"No Such Family Anywhere"};
  std::vector<std::string> logged;
  // The sink goes in before the renderer is built, so a message logged as early as the constructor
  // is caught too.
  const auto previous = engine::Log::setSink(
      [&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  SdlTextRenderer text(options);
  for (const char* language : {"en", "zh-TW"}) {
    text.setLanguage(language);
    EXPECT_FALSE(text.available()) << language;
    EXPECT_THAT(text.error(), HasSubstr("No Such Family Anywhere")) << language;
    EXPECT_EQ(text.render("Banker", kSize, false), nullptr);
    EXPECT_EQ(text.measure("Banker", kSize, false).width, 0);
    EXPECT_FALSE(text.face(true).has_value());
  }
  // The lambda refers to the local vector, so the former sink must be back before this function
  // returns. It is restored ahead of the ASSERT, which would leave early on failure.
  engine::Log::setSink(previous);
  ASSERT_FALSE(logged.empty()) << "the missing font must reach the log";
  EXPECT_THAT(logged.front(), HasSubstr("No Such Family Anywhere"));
}

TEST(SdlTextRendererFonts, FallsBackToTheNextFamily) {
  SdlTextRenderer::Options options;
  // No language is set in this test, so the simplified list alone is enough to steer the lookup.
  options.simplifiedFamilies = {"No Such Family Anywhere", "DejaVu Sans"};
  SdlTextRenderer text(options);
  const auto face = text.face(false);
  if (!face) GTEST_SKIP() << "DejaVu Sans is not installed: " << text.error();
  EXPECT_EQ(face->family, "DejaVu Sans");
  EXPECT_NE(text.render("Tie", kSize, false), nullptr);
}

TEST_F(SdlTextRendererTest, NothingToDrawGivesNoImage) {
  text.setLanguage("en");
  ASSERT_TRUE(text.available()) << text.error();
  EXPECT_EQ(text.render("", kSize, false), nullptr);
  // The explicit length keeps the leading NUL in the string. The text before it is empty, so this
  // counts as nothing to draw even though size() is 4.
  EXPECT_EQ(text.render(std::string("\0abc", 4), kSize, false), nullptr);
  EXPECT_GT(text.measure("", kSize, false).height, 0) << "an empty line still has a height";
  // Zero, a negative size and one past the maximum are refused with an error text, unlike the
  // empty strings above, where no error is expected.
  for (int size : {0, -3, SdlTextRenderer::kMaxPixelSize + 1}) {
    EXPECT_EQ(text.render("Banker", size, false), nullptr) << size;
    EXPECT_THAT(text.error(), HasSubstr("out of range")) << size;
  }
}

TEST_F(SdlTextRendererTest, TextPastANulIsDropped) {
  text.setLanguage("en");
  // The length of 10 is three letters, the NUL and six more letters; without it the string would
  // end at the NUL and the test would prove nothing.
  const auto cut = text.render(std::string("Tie\0Banker", 10), kSize, false);
  ASSERT_NE(cut, nullptr) << text.error();
  // Getting the same pointer shows that both requests reach one cache entry, so the text is cut
  // before it is looked up.
  EXPECT_EQ(cut, text.render("Tie", kSize, false));
}

}  // namespace
