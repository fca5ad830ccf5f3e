// Scripted play: the step grammar, and the runner driving a small scene
// through the real input path (Input, then the event camera, then the frame).

#include "app/PlayScript.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UICamera.h"
#include "ui/UIEventCamera.h"
#include "ui/UIInput.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace {

using app::PlayStep;
using engine::GameObject;
using Kind = PlayStep::Kind;

// --- parsing -----------------------------------------------------------------

TEST(ParsePlay, ReadsEveryKindOfStep) {
  // Fields a step does not use are expected at their defaults, so a value set for the wrong kind
  // is caught. Modifiers keep the order typed. A tap's name is trimmed at both ends, but text
  // loses only the one space after the word: "text  two  spaces" types " two  spaces". Key names
  // match in any case and come back in one spelling.
  struct Case {
    const char* text;
    Kind kind;
    char result;
    const char* modifiers;
    const char* argument;
    long frames;
  } cases[] = {
      {"B", Kind::Hand, 'B', "", "", 0},
      {"Pwnbp", Kind::Hand, 'P', "wnbp", "", 0},
      {"  Tn\t", Kind::Hand, 'T', "n", "", 0},
      {"undo", Kind::Undo, 0, "", "", 0},
      {"settle", Kind::Settle, 0, "", "", 0},
      {"wait 0", Kind::Wait, 0, "", "", 0},
      {"wait  100000", Kind::Wait, 0, "", "", 100000},
      {"tap Popup/ButtonOK", Kind::Tap, 0, "", "Popup/ButtonOK", 0},
      {"tap  Button (Clone) 2 ", Kind::Tap, 0, "", "Button (Clone) 2", 0},
      {"key escape", Kind::Key, 0, "", "Escape", 0},
      {"key f12", Kind::Key, 0, "", "F12", 0},
      {"key b", Kind::Key, 0, "", "B", 0},
      {"key 7", Kind::Key, 0, "", "7", 0},
      {"text  two  spaces", Kind::Text, 0, "", " two  spaces", 0},
      {"text 庄家 wins", Kind::Text, 0, "", "庄家 wins", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    const app::PlayScript script = app::parsePlay(c.text, &error);
    // These two stop the test before steps[0] is read from an empty list.
    ASSERT_EQ(error, "") << c.text;
    ASSERT_EQ(script.steps.size(), 1u) << c.text;
    const PlayStep& s = script.steps[0];
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.result, c.result) << c.text;
    EXPECT_EQ(s.modifiers, c.modifiers) << c.text;
    EXPECT_EQ(s.argument, c.argument) << c.text;
    EXPECT_EQ(s.frames, c.frames) << c.text;
  }
}

// The object's name may itself hold spaces and end in a number, so the two distances are the last
// two words and the rest is the name: here "Row (Clone) 3", then -20 and 300.
TEST(ParsePlay, ADragNamesItsObjectAndHowFar) {
  std::string error;
  const app::PlayScript script = app::parsePlay("drag  Row (Clone) 3  -20 300", &error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].kind, Kind::Drag);
  EXPECT_EQ(script.steps[0].argument, "Row (Clone) 3");
  EXPECT_EQ(script.steps[0].dx, -20);
  EXPECT_EQ(script.steps[0].dy, 300);
}

TEST(ParsePlay, SplitsAtSemicolonsAndSkipsEmptySteps) {
  std::string error;
  const app::PlayScript script = app::parsePlay(" ;Bbn ;; undo; text a b ;", &error);
  EXPECT_EQ(error, "");
  // Of the pieces between the semicolons only three hold anything. The spaces around a step belong
  // neither to its source nor, at the end, to its text.
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].source, "Bbn");
  EXPECT_EQ(script.steps[1].kind, Kind::Undo);
  EXPECT_EQ(script.steps[2].argument, "a b");
}

TEST(ParsePlay, RefusesWhatDoesNotParseNamingTheStep) {
  // The input is a std::string because one case has a zero byte inside, which a C string would end
  // at. Steps are numbered without the empty ones, so "undo 2" after "B;;" is step 2. Byte
  // positions count from 1 within the step: in "text a", a tab and "b", the tab is byte 7.
  struct Case {
    std::string text;
    std::string error;  // the start of the message
  } cases[] = {
      {"", "needs at least one step"},
      {" ; ", "needs at least one step"},
      {"Bbb", "step 1 \"Bbb\": 'b' is given twice"},
      {"Bx", "step 1 \"Bx\": a hand is B, P or T"},
      {"Banker", "step 1 \"Banker\": a hand is"},
      {"b", "step 1 \"b\": unknown step"},
      {"B; P; Q", "step 3 \"Q\": unknown step"},
      {"B;; undo 2", "step 2 \"undo 2\": undo takes nothing after it"},
      {"settle now", "step 1 \"settle now\": settle takes nothing"},
      {"Undo", "step 1 \"Undo\": unknown step"},
      {"tapButton", "step 1 \"tapButton\": unknown step"},
      {"tap", "step 1 \"tap\": tap needs"},
      {"text", "step 1 \"text\": text needs"},
      {"wait", "step 1 \"wait\": wait takes a whole number"},
      {"wait -1", "step 1 \"wait -1\": wait takes"},
      {"wait +1", "step 1 \"wait +1\": wait takes"},
      {"wait 100001", "step 1 \"wait 100001\": wait takes"},
      {"wait 5x", "step 1 \"wait 5x\": wait takes"},
      {"wait 99999999999999999999999", "step 1 \"wait 99999999999999999999999\": wait takes"},
      {"drag Row 1", "step 1 \"drag Row 1\": drag takes"},
      {"drag 1 2", "step 1 \"drag 1 2\": drag takes"},
      {"drag Row 1 x", "step 1 \"drag Row 1 x\": drag takes"},
      {"key", "step 1 \"key\": no key is named so"},
      {"key F13", "step 1 \"key F13\": no key is named so"},
      {"key Enter", "step 1 \"key Enter\": no key is named so"},
      // Odd bytes are refused and shown escaped.
      {"text a\tb", "step 1 \"text a\\x09b\": control character or invalid UTF-8 at byte 7"},
      {"tap \xFF", "step 1 \"tap \\xFF\": control character or invalid UTF-8 at byte 5"},
      {"text \xC0\xAF", "step 1 \"text \\xC0\\xAF\": control"},           // overlong "/"
      {"text \xED\xA0\x80", "step 1 \"text \\xED\\xA0\\x80\": control"},  // a surrogate
      {"text \xC2\x9B", "step 1 \"text \\xC2\\x9B\": control"},           // C1 CSI
      {std::string("tap a\0b", 7), "step 1 \"tap a\\x00b\": control"},
  };
  for (const Case& c : cases) {
    std::string error;
    const app::PlayScript script = app::parsePlay(c.text, &error);
    // One bad step leaves nothing to run, even if good ones came before it, as in "B; P; Q".
    EXPECT_TRUE(script.steps.empty()) << c.text;
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
  }
}

TEST(ParsePlay, CutsAHugeStepInTheMessage) {
  std::string error;
  app::parsePlay("B; tap " + std::string(100000, 'x') + "\x01", &error);
  // The step is cut to 60 characters: "tap " is 4, the x's 53 and the dots 3. The refused byte
  // lies far beyond the cut, so the check covers the whole step and not just the part shown.
  EXPECT_EQ(error.rfind("step 2 \"tap " + std::string(53, 'x') + "...\": control", 0), 0u) << error;
  EXPECT_LT(error.size(), 200u);
}

TEST(Printable, EscapesOddBytesAndCutsWholeCharacters) {
  // The limit counts characters of the text, not bytes and not the length after escaping. Five
  // three-byte characters fit a limit of 5. With six, two are kept and the three dots take up the
  // rest; six control characters are cut the same way, though each takes four characters to show.
  struct Case {
    std::string text;
    std::size_t limit;
    std::string shown;
  } cases[] = {
      {"plain 庄家", 60, "plain 庄家"},
      {"a\x1b[31mb\x7f", 60, "a\\x1B[31mb\\x7F"},
      {"\xE5\xBA", 60, "\\xE5\\xBA"},  // a cut-off character
      {"庄庄庄庄庄", 5, "庄庄庄庄庄"},
      {"庄庄庄庄庄庄", 5, "庄庄..."},
      {"\x01\x02\x03\x04\x05\x06", 5, "\\x01\\x02..."},
  };
  for (const Case& c : cases) EXPECT_EQ(app::printable(c.text, c.limit), c.shown) << c.text;
}

// --- running -----------------------------------------------------------------

// Records the operations it receives, in order.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  std::vector<std::string> calls;

  // The full path is recorded, so buttons that share a name can be told apart.
  void pick(GameObject* object) { calls.push_back(app::objectPath(*object)); }
  void submitted() { calls.push_back("submitted"); }

  // These names are what the buttons' and fields' operation strings refer to.
  static void registerOperations(engine::Operations<Recorder>& ops) {
    ops.add("pick", &Recorder::pick);
    ops.add("submitted", &Recorder::submitted);
  }
};

// A screen off the design size and aspect, so that a wrong centre or scale misses.
constexpr int kW = 1000;
constexpr int kH = 700;
constexpr float kAtlasScale = 1;

// A UI root seen by an input camera, away from the origin as popups are, with
// buttons that tell a recorder when they are clicked.
struct TinyScene {
  TinyScene() {
    // The UI root keeps state outside the scene, so it is reset before each new one is built.
    ui::UIRoot::resetForTests();
    root = world.createObject("UI Root");
    root->transform().localPosition = {300, 0, 0};
    root->addComponent<ui::UIRoot>();
    GameObject* c = world.createObject("Camera", &root->transform());
    camera = c->addComponent<engine::Camera>();
    // The camera sees layer 0 only, which is why moving an object to layer 5 silences it in a
    // later test.
    camera->cullingMask = engine::Layers::mask(0);
    c->addComponent<ui::UICameraInput>();
    recorder = world.createObject("Recorder")->addComponent<Recorder>();
  }

  // A 60 x 30 button at (x, y) in the root's units, with a sprite.
  GameObject* button(const std::string& name, float x, float y, GameObject* parent = nullptr) {
    // Without a parent the button hangs from the root. The position is relative to whichever
    // parent it gets, so a moved or scaled parent carries the button along.
    GameObject* o = world.createObject(name, &(parent ? parent : root)->transform());
    o->transform().localPosition = {x, y, 0};
    o->addComponent<ui::BoxCollider>()->size = {60, 30, 0};
    // The sprite is what makes the button count as drawn; tests hide a button by clearing its
    // colour or switching the sprite off.
    o->addComponent<ui::UISprite>();
    auto* b = o->addComponent<ui::UIButton>();
    b->target = recorder;
    b->operation = "pick";
    // With this set, pick() receives the button that was pressed.
    b->passPressedObject = true;
    return o;
  }

  // Every button a hand or undo step taps, side by side.
  void handButtons() {
    const char* names[] = {"Button BPair",  "Button PPair",  "Button Natural", "Button Win",
                           "Button Banker", "Button Player", "Button Tie",     "Button Undo"};
    // The eight buttons run from x = -280 to 280 in steps of 80. The first four, up to -40, sit at
    // y = 100 and the rest, from 40 on, at y = -100. They are 60 wide, so gaps of 20 remain and
    // none covers another.
    float x = -280;
    for (const char* name : names) button(name, x, (x < 0 ? 100 : -100)), x += 80;
  }

  engine::World world;
  // The world owns these objects; the pointers are good for as long as the scene lasts.
  GameObject* root = nullptr;
  engine::Camera* camera = nullptr;
  Recorder* recorder = nullptr;
};

// Plays the script as the app's loop does; `each` looks at every frame's input.
struct Player {
  explicit Player(TinyScene& s) : scene(s) {}

  // The result is the number of frames played. A player can play several scripts in turn: each
  // call makes a new runner, while the input and the event camera carry on.
  long play(std::string_view text, std::function<bool()> busy = {},
            const std::function<void(const engine::Input&)>& each = {}) {
    std::string error;
    app::PlayScript script = app::parsePlay(text, &error);
    EXPECT_EQ(error, "") << text;
    runner.emplace(std::move(script), std::move(busy));
    long frames = 0;
    // The bound ends a script that never finishes, and the check on done() after the loop then
    // reports it.
    while (frames < 1000000) {
      input.beginFrame();
      // The runner answers false once nothing is left to do, and that last call is not counted as
      // a frame. This is why "wait 0" plays none.
      if (!runner->beforeFrame(scene.world, input, kAtlasScale, kW, kH)) break;
      // The callback sees the input after the runner has filled it and before the event camera
      // acts on it.
      if (each) each(input);
      events.process(scene.world, input, kAtlasScale, kW, kH);
      scene.world.step(1.0f / 60);
      ++frames;
    }
    EXPECT_TRUE(runner->done());
    return frames;
  }
  // The text is empty both before any play and after one that did not fail.
  std::string failure() const {
    return runner && runner->failure() ? runner->failure()->message() : "";
  }

  TinyScene& scene;
  engine::Input input;
  ui::UIEventCamera events;
  std::optional<app::PlayRunner> runner;
};

using Calls = std::vector<std::string>;

TEST(PlayRunner, HandStepsTapTheTogglesThenTheResultOneAFrame) {
  TinyScene scene;
  scene.handButtons();
  Player player(scene);
  // A hand costs one frame for each toggle and one for its result: "Bbn" is 3, "Pwp" 3, "T" 1 and
  // the undo 1, eight in all. The toggles are tapped in the order written.
  EXPECT_EQ(player.play("Bbn; Pwp; T; undo"), 3 + 3 + 1 + 1);
  EXPECT_EQ(player.failure(), "");
  EXPECT_EQ(scene.recorder->calls,
            (Calls{"UI Root/Button BPair", "UI Root/Button Natural", "UI Root/Button Banker",
                   "UI Root/Button Win", "UI Root/Button PPair", "UI Root/Button Player",
                   "UI Root/Button Tie", "UI Root/Button Undo"}));
}

TEST(PlayRunner, TapFindsTheTopmostObjectByNameOrPathEnd) {
  TinyScene scene;
  // Clipping is off, so the panel contributes only its depth and cuts off none of its buttons.
  auto panel = [&](const char* name, int depth) {
    GameObject* o = scene.world.createObject(name, &scene.root->transform());
    auto* p = o->addComponent<ui::UIPanel>();
    p->clipping = false;
    p->depth = depth;
    return o;
  };
  GameObject* high = panel("High", 5);
  GameObject* low = panel("Low", 1);
  // Scene order alone would put the low one on top.
  scene.button("ButtonOK", -100, -50, high);
  scene.button("ButtonOK", 100, 50, low);
  scene.button("Button (Clone) 2", 0, 200);
  // This one lies on the higher panel and was created last, so it would win if tapping did not
  // pass over what is fully transparent.
  GameObject* hidden = scene.button("ButtonOK", 0, -200, high);
  hidden->getComponent<ui::UISprite>()->color.a = 0;
  Player player(scene);
  // A bare name goes to the button on the deeper-numbered panel, 5 against 1. A path picks by its
  // end, and one with a leading slash is given from the root down.
  player.play(
      "tap ButtonOK; tap Low/ButtonOK; tap UI Root/High/ButtonOK; tap /UI Root/Low/ButtonOK; "
      "tap Button (Clone) 2");
  EXPECT_EQ(player.failure(), "");
  EXPECT_EQ(scene.recorder->calls,
            (Calls{"UI Root/High/ButtonOK", "UI Root/Low/ButtonOK", "UI Root/High/ButtonOK",
                   "UI Root/Low/ButtonOK", "UI Root/Button (Clone) 2"}));
}

TEST(PlayRunner, ATapThatWouldNotReachItsObjectStopsThePlay) {
  // Each case starts from a target that could be tapped and spoils one thing about it, so the
  // message can be put down to that alone.
  struct Case {
    const char* what;
    std::function<void(TinyScene&, GameObject& target)> setUp;
    std::string reason;
  } cases[] = {
      {"missing", [](TinyScene&, GameObject& t) { t.setName("Other"); },
       "missing (no object is named \"Target\")"},
      {"inactive", [](TinyScene&, GameObject& t) { t.setActive(false); },
       "hidden (\"UI Root/Target\" is inactive)"},
      {"inactive parent",
       [](TinyScene& s, GameObject& t) {
         GameObject* box = s.world.createObject("Box", &s.root->transform());
         t.transform().setParent(&box->transform());
         box->setActive(false);
       },
       "hidden (\"UI Root/Box/Target\" is inactive)"},
      {"clear", [](TinyScene&, GameObject& t) { t.getComponent<ui::UISprite>()->color.a = 0; },
       "hidden (\"UI Root/Target\" is not drawn)"},
      {"sprite off",
       [](TinyScene&, GameObject& t) { t.getComponent<ui::UISprite>()->setVisible(false); },
       "hidden (\"UI Root/Target\" is not drawn)"},
      {"collider off",
       [](TinyScene&, GameObject& t) { t.getComponent<ui::BoxCollider>()->setEnabled(false); },
       "disabled (its collider is off)"},
      {"button off",
       [](TinyScene&, GameObject& t) { t.getComponent<ui::UIButton>()->isEnabled = false; },
       "disabled (its button is off)"},
      {"covered", [](TinyScene& s, GameObject&) { s.button("Backdrop", 10, 0); },
       "covered by \"UI Root/Backdrop\""},
      {"clipped",
       [](TinyScene& s, GameObject& t) {
         GameObject* window = s.world.createObject("Window", &s.root->transform());
         // The window's range lies well to the left of the target at x = 0, so the target is
         // active and drawn but cut away.
         window->addComponent<ui::UIPanel>()->clipRange = {-200, 0, 100, 100};
         t.transform().setParent(&window->transform());
       },
       "outside its clipping window"},
      {"off screen",
       [](TinyScene&, GameObject& t) {
         t.transform().localPosition = {900, 0, 0};
       },
       "off screen at ("},
      {"silenced layer", [](TinyScene&, GameObject& t) { t.setLayer(5); },
       "not taking taps (the camera \"UI Root/Camera\" takes them, and not on its layer)"},
      {"cameras off",
       [](TinyScene& s, GameObject&) {
         s.camera->gameObject().getComponent<ui::UICameraInput>()->setEnabled(false);
       },
       "not taking taps (every camera that takes them is off)"},
  };
  for (const Case& c : cases) {
    TinyScene scene;
    GameObject* target = scene.button("Target", 0, 0);
    // This button can be tapped in every case, so an empty record shows that the play stopped and
    // did not just skip a step.
    scene.button("After", 0, 100);
    c.setUp(scene, *target);
    Player player(scene);
    // The single frame is the wait. The tap is refused before it presses anything and takes no
    // frame of its own.
    EXPECT_EQ(player.play("wait 1; tap Target; tap After"), 1) << c.what;
    // Only the start is compared, since some messages go on with details such as the coordinates.
    const std::string expected = "step 2 \"tap Target\": " + c.reason;
    EXPECT_EQ(player.failure().substr(0, expected.size()), expected) << c.what;
    EXPECT_EQ(scene.recorder->calls, Calls{}) << c.what << ": nothing after the failure runs";
  }
}

TEST(PlayRunner, AButtonOfAHandStepThatCannotBeTappedIsNamed) {
  TinyScene scene;
  scene.handButtons();
  scene.world.find("Button Natural")->setActive(false);
  Player player(scene);
  // The first hand goes through. In the second the pair toggle is tapped, Natural then fails, and
  // Player is never reached, so a failure can leave a hand half entered.
  player.play("B; Pbn");
  EXPECT_EQ(
      player.failure(),
      "step 2 \"Pbn\": tap \"Button Natural\": hidden (\"UI Root/Button Natural\" is inactive)");
  EXPECT_EQ(scene.recorder->calls, (Calls{"UI Root/Button Banker", "UI Root/Button BPair"}));
}

TEST(PlayRunner, ATapOnAChildOfTheObjectCountsAsItsOwn) {
  TinyScene scene;
  // The holder has no collider of its own. The tap lands on the button inside it, and because that
  // is a descendant the step is accepted.
  GameObject* holder = scene.world.createObject("Holder", &scene.root->transform());
  holder->transform().localPosition = {40, -40, 0};
  scene.button("Inner", 0, 0, holder);
  Player player(scene);
  player.play("tap Holder");
  EXPECT_EQ(player.failure(), "");
  EXPECT_EQ(scene.recorder->calls, Calls{"UI Root/Holder/Inner"});
}

// Adds up the drags its object receives.
class DragSum : public engine::ComponentOf<DragSum> {
 public:
  // Deltas are summed, so the test does not depend on how the movement is divided among the
  // frames.
  glm::vec2 moved{0, 0};
  int ends = 0;
  void onDrag(glm::vec2 delta) { moved += delta; }
  void onDragEnd() { ++ends; }
  // The event camera's messages find the handlers by these names.
  static void registerOperations(engine::Operations<DragSum>& ops) {
    ops.add("onDrag", &DragSum::onDrag);
    ops.add("onDragEnd", &DragSum::onDragEnd);
  }
};

TEST(PlayRunner, ADragPressesTheObjectMovesAFrameAtATimeAndReleases) {
  TinyScene scene;
  GameObject* row = scene.button("Row", 0, 0);
  auto* sum = row->addComponent<DragSum>();
  Player player(scene);
  EXPECT_EQ(player.play("drag Row 30 -120"), app::PlayRunner::kDragFrames + 1);
  EXPECT_EQ(player.failure(), "");
  // The row is a working button, so a press and release taken for a click would be recorded here.
  EXPECT_EQ(scene.recorder->calls, Calls{}) << "a drag is no tap";
  EXPECT_EQ(sum->ends, 1);
  // Pixels down the screen are units up the world's y, at one pixel a unit here.
  EXPECT_NEAR(sum->moved.x, 30 / scene.camera->pixelsPerUnit(kH), 1e-3);
  // The drag goes -120 pixels down, which is upwards, so the sign turns and the world's y grows.
  EXPECT_NEAR(sum->moved.y, 120 / scene.camera->pixelsPerUnit(kH), 1e-3);
}

TEST(PlayRunner, WaitAndSettleCountFrames) {
  TinyScene scene;
  Player player(scene);
  EXPECT_EQ(player.play("wait 3"), 3);
  // Neither step has anything to wait for, so both pass without using a frame.
  EXPECT_EQ(player.play("wait 0; settle", [] { return false; }), 0);
  int polls = 0;
  // The first five polls answer busy and cost a frame each. The sixth answers idle, and the wait
  // starts in that same frame, giving 5 + 2.
  EXPECT_EQ(player.play("settle; wait 2", [&] { return ++polls <= 5; }), 5 + 2);
}

TEST(PlayRunner, SettleGivesUpAfterItsCapAndGoesOn) {
  TinyScene scene;
  scene.button("Next", 0, 0);
  std::vector<std::string> logged;
  // The sink refers to the local list, so the previous one is put back before the test ends.
  auto previous = engine::Log::setSink(
      [&](engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
  Player player(scene);
  // Running into the cap is logged but is no failure: the tap after it still runs and adds the one
  // frame.
  EXPECT_EQ(player.play("settle; tap Next", [] { return true; }),
            app::PlayRunner::kMaxSettleFrames + 1);
  engine::Log::setSink(previous);
  EXPECT_EQ(scene.recorder->calls, Calls{"UI Root/Next"});
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "--play step 1 \"settle\": still busy after 3600 frames; going on");
}

TEST(PlayRunner, KeysAndTextReachTheFramesInput) {
  TinyScene scene;
  Player player(scene);
  std::vector<std::string> seen;
  player.play("key escape; key backspace; key Return; key b; text 庄 x", {},
              [&](const engine::Input& in) {
                std::string s;
                // Each step has a frame to itself, and the record shows all the forms a key can
                // take in it. Every key gives its name. Escape also counts as back, while
                // Backspace and Return also come as editing keys. A letter key gives no text; only
                // a text step does.
                for (const std::string& k : in.keyNames()) s += "name:" + k + " ";
                if (in.backPressed()) s += "back ";
                for (engine::Input::Key k : in.keys())
                  s += k == engine::Input::Key::Backspace ? "Backspace " : "Return ";
                s += "text:" + in.text();
                seen.push_back(s);
              });
  EXPECT_EQ(seen,
            (std::vector<std::string>{"name:Escape back text:", "name:Backspace Backspace text:",
                                      "name:Return Return text:", "name:B text:", "text:庄 x"}));
}

TEST(PlayRunner, TypedTextAndKeysEditTheFocusedField) {
  TinyScene scene;
  GameObject* field = scene.world.createObject("Field", &scene.root->transform());
  field->addComponent<ui::BoxCollider>()->size = {200, 40, 0};
  auto* input = field->addComponent<ui::UIInput>();
  input->submitTarget = scene.recorder;
  input->submitOperation = "submitted";
  Player player(scene);
  // The tap gives the field the focus, without which the typing would not reach it. Backspace
  // takes away the final "o" and leaves the two-byte "é" whole, and Return submits.
  player.play("tap Field; text héllo; key Backspace; key Return");
  EXPECT_EQ(player.failure(), "");
  EXPECT_EQ(input->value, "héll");
  EXPECT_EQ(scene.recorder->calls, Calls{"submitted"});
  // The field is deselected while it still exists, so no selection is left behind when the scene
  // goes.
  input->setSelected(false);
}

}  // namespace

// --- where an object is on screen ---------------------------------------------

TEST(ScreenBoxOf, IsTheColliderOnScreenCentredWhereATapLands) {
  TinyScene scene;
  GameObject* big = scene.world.createObject("Big", &scene.root->transform());
  // The parent's scale must carry through to the child's box: Target and Plain have the same 60 x
  // 30 collider, so Target has to come out twice as large each way.
  big->transform().localScale = {2, 2, 1};
  scene.button("Target", 40, -60, big);
  scene.button("Plain", -200, 100);
  const auto box = app::screenBoxOf(scene.world, "Big/Target", kAtlasScale, kW, kH);
  const auto plain = app::screenBoxOf(scene.world, "Plain", kAtlasScale, kW, kH);
  ASSERT_TRUE(box && plain);
  // A box of no size would satisfy the ratios below, so a real width is required first.
  EXPECT_GT(plain->w, 10);
  EXPECT_FLOAT_EQ(plain->w, 2 * plain->h);
  EXPECT_FLOAT_EQ(box->w, 2 * plain->w);
  EXPECT_FLOAT_EQ(box->h, 2 * plain->h);
  // The start value lies off the screen, so the comparisons fail if no press is ever seen.
  glm::vec2 pressed{-1, -1};
  Player player(scene);
  player.play("tap Target", {}, [&](const engine::Input& input) {
    if (!input.pointerEvents().empty()) pressed = input.pointerEvents().front().position;
  });
  // The box is kept by its corner, so half its size is added to reach the centre, where the tap
  // has to land.
  EXPECT_NEAR(box->x + box->w / 2, pressed.x, 0.01);
  EXPECT_NEAR(box->y + box->h / 2, pressed.y, 0.01);
}

TEST(ScreenBoxOf, IsNoneForWhatIsNotShown) {
  TinyScene scene;
  scene.button("Clear", 0, 0)->getComponent<ui::UISprite>()->color.a = 0;
  scene.button("Off", 0, 0)->setActive(false);
  // The four names stand for a transparent object, an inactive one, a name nothing has, and a path
  // whose parent does not match.
  for (const char* name : {"Clear", "Off", "Nothing", "Other/Clear"})
    EXPECT_FALSE(app::screenBoxOf(scene.world, name, kAtlasScale, kW, kH)) << name;
}
