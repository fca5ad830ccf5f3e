/*
 * Joins the groups' recipes into one list, built afresh on each call, and makes an atlas from it;
 * the scale goes to the atlas, never the recipes.
 */
#include "art/GameArt.h"

#include "art/BannerArt.h"
#include "art/ControlArt.h"
#include "art/MainMenuArt.h"
#include "art/MarkArt.h"
#include "art/ScreenControlArt.h"
#include "art/TableArt.h"

namespace art {

std::vector<ui::SpriteRecipe> gameArt() {
  std::vector<ui::SpriteRecipe> list;
  addMarkArt(list);
  addControlArt(list);
  addScreenControlArt(list);
  addMainMenuArt(list);
  addBannerArt(list);
  addTableArt(list);
  return list;
}

ui::SpriteAtlas gameAtlas(float scale) {
  return ui::SpriteAtlas(scale, gameArt());
}

}  // namespace art
