/*
 * Checks the drawn playing cards by their pixels rather than against stored pictures. The cards
 * come from the game atlas, built once per screen factor and looked up by suit and rank. The tests
 * then compare whole faces, count dark or red pixels, or read the alpha at chosen points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "art/TableArt.h"
#include "ui/SpriteAtlas.h"

using ui::Sprite;
using ui::SpriteAtlas;

namespace {

// The screen factors of 960 x 640 and 1920 x 1080.
constexpr float kScales[] = {1.0f, 1.6875f};

// Each atlas is built on first use and kept for later lookups. Entries of a std::map do not move
// when others are added, so the returned references stay valid. The float key is matched exactly,
// which works because the callers pass the same constants.
const SpriteAtlas& atlasAt(float scale) {
  static std::map<float, SpriteAtlas> atlases;
  auto it = atlases.find(scale);
  if (it == atlases.end()) it = atlases.emplace(scale, art::gameAtlas(scale)).first;
  return it->second;
}

// Ranks take two digits: 7 of suit h is card_h07 and 12 is card_h12.
std::string cardName(char suit, int rank) {
  return std::string("card_") + suit + (rank < 10 ? "0" : "") + std::to_string(rank);
}

// Throws with the card's name, so a missing sprite ends the test instead of being read through a
// null pointer.
const engine::Image& face(float scale, char suit, int rank) {
  const Sprite* sprite = atlasAt(scale).find(cardName(suit, rank));
  if (!sprite) throw std::runtime_error("no sprite " + cardName(suit, rank));
  return sprite->image;
}

// Pixels of ink: clearly darker or more coloured than the white card.
int inkPixels(const engine::Image& image, bool reddish) {
  int n = 0;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    const int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
    if (image.rgba[i + 3] < 200) continue;
    if (reddish ? (r > 150 && g < 90 && b < 90) : (r < 90 && g < 90 && b < 90)) ++n;
  }
  return n;
}

constexpr char kSuits[] = {'c', 'h', 'd', 's'};

}  // namespace

TEST(TableArtTest, EveryFaceIsItsOwnPicture) {
  for (float scale : kScales) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    // Keyed by all the pixel bytes of a face, so a second identical face is not inserted and the
    // iterator points to the card drawn the same.
    std::map<std::vector<std::uint8_t>, std::string> seen;
    for (char suit : kSuits)
      for (int rank = 1; rank <= 13; ++rank) {
        const auto [it, fresh] = seen.emplace(face(scale, suit, rank).rgba, cardName(suit, rank));
        EXPECT_TRUE(fresh) << cardName(suit, rank) << " looks like " << it->second;
      }
    const Sprite* back = atlasAt(scale).find("card_back");
    ASSERT_TRUE(back);
    EXPECT_FALSE(seen.count(back->image.rgba));
  }
}

TEST(TableArtTest, HeartsAndDiamondsAreRedClubsAndSpadesBlack) {
  for (float scale : kScales)
    for (char suit : kSuits)
      for (int rank = 1; rank <= 13; ++rank) {
        SCOPED_TRACE(cardName(suit, rank) + " at " + std::to_string(scale));
        const bool red = suit == 'h' || suit == 'd';
        const engine::Image& image = face(scale, suit, rank);
        EXPECT_GT(inkPixels(image, red), 20);
        // Court cards carry gold and a wash, but no ink of the other colour.
        EXPECT_LT(inkPixels(image, !red), 5);
      }
}

TEST(TableArtTest, SpotCardsCarryMoreInkWithEveryPip) {
  for (float scale : kScales)
    for (char suit : kSuits) {
      const bool red = suit == 'h' || suit == 'd';
      // Starts at 3, compared with 2, so the ace is left out, and stops at 10 before the court
      // cards.
      for (int rank = 3; rank <= 10; ++rank) {
        SCOPED_TRACE(cardName(suit, rank) + " at " + std::to_string(scale));
        EXPECT_GT(inkPixels(face(scale, suit, rank), red),
                  inkPixels(face(scale, suit, rank - 1), red));
      }
    }
}

TEST(TableArtTest, FacesAreRoundCorneredOpaqueCardsWithSoftEdges) {
  for (float scale : kScales) {
    const engine::Image& image = face(scale, 'h', 12);
    EXPECT_EQ(image.width, std::lround(art::kCardSpriteSize.x * scale));
    EXPECT_EQ(image.height, std::lround(art::kCardSpriteSize.y * scale));
    EXPECT_EQ(image.alpha(0, 0), 0);
    EXPECT_EQ(image.alpha(image.width - 1, image.height - 1), 0);
    EXPECT_EQ(image.alpha(image.width / 2, image.height / 2), 255);
    // Row 1 rather than row 0, just inside the top edge.
    EXPECT_EQ(image.alpha(image.width / 2, 1), 255);
    // Anti-aliased: the rounded corner passes through partly covered pixels.
    int soft = 0;
    // The top left eighth in each direction holds one rounded corner.
    for (int y = 0; y < image.height / 8; ++y)
      for (int x = 0; x < image.width / 8; ++x)
        soft += image.alpha(x, y) > 0 && image.alpha(x, y) < 255;
    EXPECT_GT(soft, 2);
  }
}
