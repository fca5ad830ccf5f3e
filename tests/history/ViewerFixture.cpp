/*
 * Builds a small world around the history viewer and drives it frame by frame with simulated taps
 * and typing. The constructor points the global services at an in-memory store and a fixed screen,
 * subscribes to the history events and builds the scene, and the destructor takes all this down
 * again. Menu operations and history events go into one journal, so tests can check their order
 * against each other. Shoes must be stored before one is opened, because opening reads the saved
 * list; it then clears the journal, so that only later actions show.
 */
#include "ViewerFixture.h"

#include "engine/Camera.h"
#include "engine/Layers.h"
#include "frame/DefineManager/CustomLayers.h"
#include "frame/DefineManager/PrefsKey.h"
#include "frame/DefineManager/Ratio.h"
#include "history/HistoryEvents.h"
#include "history/VaroHistoryCodec.h"
#include "history/VaroHistoryManager.h"
#include "history/ViewerRequest.h"
#include "scenes/HistoryViewerBuilder.h"
#include "scenes/PaperBuilder.h"
#include "scenes/SceneWidgets.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIInput.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

using DefineManager::PrefsKey;

namespace viewertest {

namespace {

constexpr float kFrame = 1.0f / 60;
using history::HistoryEvents;

// Drawing and input are switched together, so a hidden half cannot take taps. A half that has no
// camera in the world is skipped.
void switchCamera(engine::World& world, const char* half, bool on) {
  engine::GameObject* camera = world.find(std::string(half) + "/Camera");
  if (!camera) return;
  camera->getComponent<engine::Camera>()->setEnabled(on);
  camera->getComponent<ui::UICameraInput>()->setEnabled(on);
}

}  // namespace

// Really switches the cameras besides noting the call, because tapOn aims through whichever input
// camera is active.
void MenuStandIn::enableCameraHistoryUI(bool on) {
  note(std::string("enableCameraHistoryUI ") + onOff(on));
  switchCamera(world(), "LoadHistoryUI", on);
}

// Operations are looked up by these strings, so they must match what sendMessage calls and a
// button's operation field use, such as "clickMainMenuOpen" in build.
void MenuStandIn::registerOperations(engine::Operations<MenuStandIn>& ops) {
  ops.add("clickCloseOpenMenu", &MenuStandIn::clickCloseOpenMenu);
  ops.add("clickMainMenuOpen", &MenuStandIn::clickMainMenuOpen);
  ops.add("enableCameraMarkingUI", &MenuStandIn::enableCameraMarkingUI);
  ops.add("enableCameraHistoryUI", &MenuStandIn::enableCameraHistoryUI);
}

ViewerFixture::ViewerFixture() {
  engine::Services::setKeyValueStore(&store);
  engine::Services::setDeviceInfo(&device);
  _previousSink = engine::Log::setSink(
      [this](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
  HistoryEvents::clearHistory.subscribe(engine::Handler<>::of(this, &ViewerFixture::onClear));
  HistoryEvents::closeHistory.subscribe(engine::Handler<>::of(this, &ViewerFixture::onClose));
  HistoryEvents::changeHistory.subscribe(
      engine::Handler<int, const history::VaroHistory&>::of(this, &ViewerFixture::onChange));
  // Clears the manager's static state before the scene is built, so nothing from an earlier test's
  // store is carried over.
  history::VaroHistoryManager::resetForTests();
  build();
}

ViewerFixture::~ViewerFixture() {
  // The world goes first, while the services, input and event subscriptions its components may use
  // are still in place.
  world.reset();
  input.reset();
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  // The handler is built anew from the same object and method as in the constructor, which is what
  // identifies the subscription to remove.
  HistoryEvents::clearHistory.unsubscribe(engine::Handler<>::of(this, &ViewerFixture::onClear));
  HistoryEvents::closeHistory.unsubscribe(engine::Handler<>::of(this, &ViewerFixture::onClose));
  HistoryEvents::changeHistory.unsubscribe(
      engine::Handler<int, const history::VaroHistory&>::of(this, &ViewerFixture::onChange));
  history::VaroHistoryManager::resetForTests();
  engine::Log::setSink(_previousSink);
  engine::Services::setKeyValueStore(nullptr);
  engine::Services::setDeviceInfo(nullptr);
}

void ViewerFixture::onChange(int index, const history::VaroHistory& shoe) {
  // An entry reads, for example, "changeHistory 1 renamed": the index, then the shoe's title.
  journal.push_back("changeHistory " + std::to_string(index) + " " + shoe.Title());
}

void ViewerFixture::build() {
  // These statics outlive a world, so they are reset before the new one is created.
  roads::BaccaratMarkingCard::sixCardMarksList.clear();
  DefineManager::Ratio::resetForTests();
  ui::UIRoot::resetForTests();
  world = std::make_unique<engine::World>();
  input = std::make_unique<engine::Input>();
  engine::GameObject* root = world->createObject("UI Root");
  root->addComponent<ui::UIRoot>();
  scenes::buildPapers(*world, &root->transform());
  engine::GameObject* markingCard = world->find("2D Marking Card");

  engine::GameObject* paperCamera = world->createObject("Camera", &markingCard->transform());
  auto* drawing = paperCamera->addComponent<engine::Camera>();
  using DefineManager::CustomLayers;
  // Draws every layer except the two named here, which belong to the marking card's and the
  // viewer's own interface.
  drawing->cullingMask = ~(engine::Layers::mask(CustomLayers::markingCardUILayer()) |
                           engine::Layers::mask(CustomLayers::loadHistoryUILayer()));
  paperCamera->addComponent<ui::UICameraInput>();

  auto* menu = markingCard->addComponent<MenuStandIn>();
  menu->journal = &journal;
  engine::GameObject* mainMenu =
      scenes::addObject(*world, markingCard->transform(), "Main Menu", {400, -250});
  engine::GameObject* open = scenes::addObject(*world, mainMenu->transform(), "1.Open", {0, 0});
  auto* button = open->addComponent<ui::UIButton>();
  button->target = menu;
  button->operation = "clickMainMenuOpen";
  scenes::addSprite(*scenes::addObject(*world, open->transform(), "Background", {0, 0}),
                    "button_add_icon", {42, 42}, 1);

  viewer = scenes::buildHistoryViewer(*world, root->transform());
  frame();
}

void ViewerFixture::frame() {
  // Callers fill the input and then ask for a frame, so the world has to step on it before
  // beginFrame starts the next frame's input.
  world->step(kFrame);
  input->beginFrame();
}

void ViewerFixture::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void ViewerFixture::storeShoes(const std::vector<history::VaroHistory>& shoes) {
  store.setString(PrefsKey::VaroHistory, history::writeHistories(shoes));
  // The text was written past the manager, so its static state is reset to make the next one read
  // the new list.
  history::VaroHistoryManager::resetForTests();
}

void ViewerFixture::open(int index) {
  const history::VaroHistoryManager list;
  // A failed assertion leaves only this function; the calling test runs on.
  ASSERT_LT(index, static_cast<int>(list.Histories().size()));
  world->find("2D Marking Card")->sendMessage("enableCameraMarkingUI", false);
  world->find("2D Marking Card")->sendMessage("enableCameraHistoryUI", true);
  ASSERT_TRUE(
      world->find("LoadHistoryUI")
          ->sendMessage("setInit", history::ViewerRequest{"", list.Histories()[index], index}));
  journal.clear();
}

void ViewerFixture::tapAt(glm::vec2 pixel) {
  // Press and release are handed over in one go and handled by a single process call. The size
  // given there must match the fixture's screen.
  input->pointerDown(engine::Input::kMouse, pixel);
  input->pointerUp(engine::Input::kMouse, pixel);
  events.process(*world, *input, 1, 960, 640);
  frame();
}

void ViewerFixture::tapOn(std::string_view name) {
  engine::GameObject* object = world->find(name);
  ASSERT_TRUE(object) << name;
  const engine::Camera* camera = ui::UIEventCamera::inputCamera(*world);
  ASSERT_TRUE(camera);
  // The offset from the camera in world units becomes pixels around the screen's centre, 480, 320.
  // Pixel y grows downwards, hence the minus: at one pixel per unit, an object 100 right and 50 up
  // is tapped at 580, 270.
  const glm::vec3 at = object->transform().position() - camera->transform().position();
  const float ppu = camera->pixelsPerUnit(640);
  tapAt({480 + at.x * ppu, 320 - at.y * ppu});
}

void ViewerFixture::type(const std::string& text, bool submit) {
  input->addText(text);
  if (submit) input->pressKey(engine::Input::Key::Return);
  frame();
}

roads::BaccaratMarkingCard& ViewerFixture::paper() const {
  return *world->find("Window root (Expert)")->getComponentInChildren<roads::BaccaratMarkingCard>();
}

history::VaroHistory ViewerFixture::savedShoe(int index) const {
  // A new manager is built for each call, so the answer is what was saved and not what the viewer
  // currently shows.
  const history::VaroHistoryManager list;
  return list.Histories().at(index);
}

bool ViewerFixture::editing() const {
  // Editing is told by the paper's own camera being switched off.
  return !world->find("2D Marking Card/Camera")->getComponent<engine::Camera>()->enabled();
}

history::VaroHistory ViewerFixture::shoe(const std::string& title, int hands) {
  history::VaroHistory shoe;
  shoe.setTitle(title);
  shoe.setMemo("Memo");
  shoe.setCreationTime({2019, 3, 7, 21, 5, 9});
  // The flags follow different cycles so that mixed hands appear: hand 0 has all four set, hand 1
  // none, hand 12 the first and the fourth.
  for (int i = 0; i < hands; ++i)
    shoe.Results().push_back({i % 4 == 0, i % 5 == 0, i % 7 == 0, i % 3 == 0,
                              static_cast<history::VaroHistoryMarkType>(i % 3)});
  return shoe;
}

}  // namespace viewertest
