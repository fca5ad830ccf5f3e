// The busy indicator and scene changes by kind.

#include "frame/Loading/DataLoadingManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PopupFixture.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/Popup/PopupObjectManager.h"
#include "scenes/PopupTemplates.h"

using engine::GameObject;
using frame::DataLoadingManager;
using frame::LOADING_BG;
using frame::SCENE_TYPE;

namespace {

struct Counter {
  int n = 0;
  void hit() { ++n; }
};

// The popup templates go into the world before the manager is fetched, so each test starts with
// something to clone and with no indicator shown.
class DataLoadingTest : public PopupFixture {
 protected:
  DataLoadingTest() {
    scenes::buildPopupTemplates(world);
    loading = DataLoadingManager::instance();
  }
  // Scenes are registered by name outside the world, so the entry is taken out here or the next
  // test would still find it. This also runs after tests that registered nothing.
  ~DataLoadingTest() override { frame::SceneRegistry::remove("04_Baccarat"); }

  int overlays() const {
    int n = 0;
    // Each comparison adds 0 or 1. Only root objects are looked at, so an overlay parented to
    // another object would not be counted.
    for (GameObject* root : world.rootObjects()) n += root->name() == "PopupLoading(Clone)";
    return n;
  }

  DataLoadingManager* loading = nullptr;
};

}  // namespace

TEST_F(DataLoadingTest, ASecondRequestWhileOneIsShownShowsNothingMore) {
  loading->LoadingAnimation(LOADING_BG::LB_BLACK, false);
  // This asks for the backdrop type that hides the sprite, so a visible backdrop below proves that
  // the second request altered nothing.
  loading->LoadingAnimation(LOADING_BG::LB_WHITE, false);
  frame();
  EXPECT_EQ(overlays(), 1);
  EXPECT_TRUE(loading->checkDisplayingIndicator());
  auto* backdrop = loading->indicator->getComponent<frame::DataLoading>()
                       ->_goBackground->getComponent<ui::UISprite>();
  EXPECT_TRUE(backdrop->visible()) << "the first request's backdrop";
}

TEST_F(DataLoadingTest, AWhiteBackdropIsHiddenAndABlackOneShown) {
  for (LOADING_BG type : {LOADING_BG::LB_WHITE, LOADING_BG::LB_BLACK}) {
    loading->LoadingAnimation(type, false);
    auto* backdrop = loading->indicator->getComponent<frame::DataLoading>()
                         ->_goBackground->getComponent<ui::UISprite>();
    EXPECT_EQ(backdrop->visible(), type == LOADING_BG::LB_BLACK);
    loading->destroyIndicator();
    frame();
  }
}

TEST_F(DataLoadingTest, DestroyingTakesEffectAtTheFramesEnd) {
  loading->destroyIndicator();  // none shown: nothing happens
  loading->LoadingAnimation(false);
  frame();
  loading->destroyIndicator();
  // The indicator marked for destruction is still there, so this request creates no new one. When
  // the frame ends the old one goes too, which leaves none; only a request made after that frame
  // shows an indicator again.
  loading->LoadingAnimation(false);  // still finds the old one
  frame();
  EXPECT_EQ(overlays(), 0);
  EXPECT_FALSE(loading->checkDisplayingIndicator());
  loading->LoadingAnimation(false);
  EXPECT_EQ(overlays(), 1);
  EXPECT_TRUE(logged.empty());
}

TEST_F(DataLoadingTest, TheGraphicTurnsClockwiseOnceASecond) {
  loading->LoadingAnimation(false);
  GameObject* waiting = loading->indicator->getComponent<frame::DataLoading>()->_goWaiting;
  // A clockwise turn may read as a negative angle, and fmod keeps the sign. Adding two full turns
  // first brings it into 0 to 360: -90 becomes 630, then 270.
  const auto angle = [&] {
    const float z = waiting->transform().localEulerAngles().z;
    return std::fmod(z + 720.0f, 360.0f);
  };
  // 15 frames of 1/60 s make 0.25 s, a turn of -90 degrees, read as 270. The 30 frames further
  // down bring it to 0.75 s and -270, read as 90.
  for (int i = 0; i < 15; ++i) frame();  // a quarter of a second
  EXPECT_NEAR(angle(), 270, 1);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_NEAR(angle(), 90, 1);
}

TEST_F(DataLoadingTest, LoadingTheScoreboardSceneReplacesTheSceneAndClosesThePopups) {
  frame::SceneRegistry::add("04_Baccarat", [](engine::World& w) { w.createObject("New scene"); });
  world.createObject("Old scene");
  auto* popups = frame::PopupObjectManager::instance();
  scenes::openPopupForPreview(world, frame::POPUP_LIST::PL_ALERT);
  Counter loaded;
  // Kept in a variable so that the same handler can be unsubscribed. It points at a local counter,
  // so it must be off the static event before the test returns.
  const auto handler = engine::Handler<>::of(&loaded, &Counter::hit);
  DataLoadingManager::DidLoadScene.subscribe(handler);

  loading->LoadLevelAnimation(SCENE_TYPE::CT_BACCARAT);
  EXPECT_TRUE(loading->isLoadingScene);
  EXPECT_EQ(loading->CurrentScene(), SCENE_TYPE::CT_BACCARAT);
  EXPECT_EQ(overlays(), 1);
  EXPECT_FALSE(popups->isPopupDisplaying());
  // Stops at the first frame that ends the load. The limit of five keeps a load that never
  // finishes from hanging the test.
  for (int i = 0; i < 5 && loading->isLoadingScene; ++i) frame();
  DataLoadingManager::DidLoadScene.unsubscribe(handler);

  EXPECT_FALSE(loading->isLoadingScene);
  EXPECT_EQ(loaded.n, 1);
  EXPECT_TRUE(world.find("New scene"));
  EXPECT_EQ(world.find("Old scene"), nullptr);
  EXPECT_EQ(world.find("PopupAlert(Clone)"), nullptr);
  EXPECT_EQ(overlays(), 0) << "the indicator went with the old scene";
  EXPECT_EQ(DataLoadingManager::instance(), loading) << "kept across the load";
  EXPECT_EQ(frame::PopupObjectManager::instance(), popups);
}

TEST_F(DataLoadingTest, AKindWithoutASceneChangesNothing) {
  scenes::openPopupForPreview(world, frame::POPUP_LIST::PL_ALERT);
  loading->LoadLevelAnimation(SCENE_TYPE::CT_LOBBY);
  frame();
  EXPECT_FALSE(loading->isLoadingScene);
  EXPECT_EQ(overlays(), 0);
  EXPECT_TRUE(frame::PopupObjectManager::instance()->isPopupDisplaying());
  // The refused request leaves the open popup alone, and its only trace is a single log line.
  EXPECT_EQ(logged.size(), 1u);
}
