// An alert fits whatever text it is given: the title and the message wrap
// (a word too long for a line is broken), the panel grows with them up to the
// screen's height, and beyond that they scroll above the buttons, which stay
// on the screen, clear of the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopupFixture.h"
#include "engine/TextRenderer.h"
#include "engine/Utf8.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "scenes/PopupTemplates.h"
#include "ui/LabelText.h"
#include "ui/UIPanel.h"
#include "ui/UIScrollView.h"

using engine::GameObject;
using frame::ALERT_TYPE;
using frame::PopupAlert;

namespace {

// Text of fixed metrics: a Latin character half an em wide, a Chinese one a
// whole em; lines 1.4 ems high.
class FixedText final : public engine::TextRenderer {
 public:
  void setLanguage(std::string_view) override {}
  bool available() override { return true; }
  std::string error() const override { return ""; }
  // Sized by measure(), so a rendered image and the layout agree. Text without width gives no
  // image at all.
  std::shared_ptr<const engine::Image> render(std::string_view text, int size, bool) override {
    const engine::TextMetrics m = measure(text, size, false);
    if (m.width == 0) return nullptr;
    return std::make_shared<engine::Image>(m.width, m.height);
  }
  // Takes the whole text as one line; splitting it is up to the caller.
  engine::TextMetrics measure(std::string_view text, int size, bool) override {
    float ems = 0;
    for (std::size_t i = 0; i < text.size();) {
      const std::size_t n = engine::utf8::decode(text, i).length;
      // The length in bytes stands in for the script: "牌" has three bytes and counts as one em, a
      // Latin letter as half. At size 10, "shoe" is 4 * 0.5 * 10 = 20 wide.
      ems += n >= 3 ? 1.0f : 0.5f;
      i += n;
    }
    return {static_cast<int>(ems * size), static_cast<int>(1.4f * size), size};
  }
};

class Screen final : public engine::DeviceInfo {
 public:
  explicit Screen(int w, int h) {
    // The safe area equals the whole screen, so no inset takes part in these layouts.
    _info.width = _info.safeWidth = w;
    _info.height = _info.safeHeight = h;
  }
  std::string preferredLanguage() const override { return "en"; }
  engine::ScreenInfo screen() const override { return _info; }

 private:
  engine::ScreenInfo _info;
};

// A box in world units.
struct Box {
  glm::vec2 min, max;
  float height() const { return max.y - min.y; }
};
// Failure messages name boxes by their corners.
[[maybe_unused]] std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// Takes the rectangle as centred on the transform and maps two opposite corners. Sorting them
// again keeps min below max under a negative scale, but a slanted rotation would need all four
// corners.
Box boxOf(const engine::Transform& t, glm::vec2 size) {
  const glm::vec2 a(t.transformPoint(glm::vec3(-size / 2.0f, 0)));
  const glm::vec2 b(t.transformPoint(glm::vec3(size / 2.0f, 0)));
  return {glm::min(a, b), glm::max(a, b)};
}
Box boxOf(const ui::UIWidget& w) {
  return boxOf(w.transform(), {static_cast<float>(w.width), static_cast<float>(w.height)});
}

// Every seventh word is "table. ", the others "shoe ", so the text has spaces to wrap at.
std::string words(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += i % 7 == 6 ? "table. " : "shoe ";
  return out;
}

// No spaces at all: the text can be wrapped only between characters, with a full stop at every
// ninth place.
std::string chinese(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += i % 9 == 8 ? "。" : "牌";
  return out;
}

struct Size {
  int w, h;
  // Lets GoogleTest name a parameter as 960x640 in its messages.
  friend void PrintTo(const Size& s, std::ostream* out) { *out << s.w << "x" << s.h; }
};

// Gives every test a popup world laid out for one screen size, with fixed text metrics in place of
// real fonts.
class AlertFitTest : public PopupFixture, public ::testing::WithParamInterface<Size> {
 protected:
  AlertFitTest() : screen(GetParam().w, GetParam().h) {
    // The order matters: the device and the text renderer come first, then the resets, so that the
    // templates are built for this screen and not with values left by an earlier case.
    engine::Services::setDeviceInfo(&screen);
    engine::Services::setTextRenderer(&text);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    scenes::buildPopupTemplates(world);
  }
  ~AlertFitTest() override {
    // The destructor's body runs before the members go, so the services let go of screen and text
    // while both still exist. The base fixture is torn down later, with neither set.
    engine::Services::setTextRenderer(nullptr);
    engine::Services::setDeviceInfo(nullptr);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
  }

  PopupAlert* open(const std::string& title, const std::string& message,
                   ALERT_TYPE type = ALERT_TYPE::AT_OK_CANCEL, bool positioning = false) {
    GameObject* popup = frame::PopupObjectManager::instance()->createAlertPopup(
        type, title, message, nullptr, "clickButton", "clickCancel", positioning, "", "", true,
        false);
    // One frame passes before the alert is handed out, so the tests measure it after the world has
    // stepped. The result is null if no popup was made, which callers have to check.
    frame();
    return popup ? popup->getComponent<PopupAlert>() : nullptr;
  }

  // The screen in world units: the popup's camera spans two units up the screen.
  Box screenBox() const {
    // Half the height is 1, so half the width is the aspect ratio: 960x640 gives a box from (-1.5,
    // -1) to (1.5, 1).
    const float h = 1, w = static_cast<float>(GetParam().w) / static_cast<float>(GetParam().h);
    return {{-w, -h}, {w, h}};
  }
  static Box offset(Box b, glm::vec2 by) { return {b.min + by, b.max + by}; }

  // Everything the alert shows lies where it can be seen and read.
  void expectFits(const PopupAlert& a) {
    // The popup's camera need not stand at the origin, so the screen's box is moved to where it
    // looks.
    const glm::vec2 camera(a._cam->transform().position());
    const Box screenAt = offset(screenBox(), camera);
    const Box face = boxOf(*a._sprBackground);
    EXPECT_GE(face.min.y, screenAt.min.y) << "the panel leaves the screen at the bottom";
    EXPECT_LE(face.max.y, screenAt.max.y) << "the panel leaves the screen at the top";
    const std::optional<ui::WorldRect> window = a._textWindow->worldClip();
    // Inside a helper a failed ASSERT leaves only the helper; the calling test goes on with its
    // next case.
    ASSERT_TRUE(window);
    EXPECT_GT(window->y0, face.min.y);
    EXPECT_LT(window->y1, face.max.y);
    for (const engine::Ref<GameObject>& button : a._goButtons) {
      // Buttons that this type of alert does not use are inactive and may lie anywhere.
      if (!button->activeSelf()) continue;
      const Box key = boxOf(*button->getComponent<ui::UISprite>());
      EXPECT_GE(key.min.y, face.min.y) << button->name();
      EXPECT_LT(key.max.y, window->y0) << button->name() << " under the text";
    }
    const Box title = boxOf(*a._lbTitle), message = boxOf(*a._lbMsg);
    // y grows upwards, so the message's top edge must not pass the title's bottom edge; the small
    // allowance lets the two touch.
    EXPECT_LE(message.max.y, title.min.y + 1e-4f) << "the message overlaps the title";
    // The text's lines fit the labels' boxes across.
    const float ppu = GetParam().h / 2.0f * (a._lbMsg->transform().lossyScale().y);
    for (const ui::UILabel* label : {a._lbTitle.get(), a._lbMsg.get()}) {
      // Lines are wrapped and measured at the same whole pixel size; another size here would test
      // line breaks the label does not have.
      const int size = static_cast<int>(std::lround(label->fontSize * ppu));
      for (const ui::TextLine& line : ui::labelLines(*label, size, label->width * ppu, text)) {
        float width = 0;
        for (const ui::TextRun& run : line) width += text.measure(run.text, size, false).width;
        // Half a pixel is allowed because measured widths are whole pixels and the label's width
        // need not be.
        EXPECT_LE(width, label->width * ppu + 0.5f) << label->gameObject().name();
      }
    }
  }

  Screen screen;
  FixedText text;
};

TEST_P(AlertFitTest, TheTextNeverRunsOverItsNeighbours) {
  // A path has no spaces, so on a narrow line it has to be broken inside the word.
  const std::string path = "/home/player/Pictures/Scoreboard/shoe-2027-01-04-18-24-07.png";
  const struct {
    const char* what;
    std::string title, message;
  } cases[] = {
      {"short", "Scoreboard", "Begin a new shoe?"},
      {"three lines", "Scoreboard", "The picture is saved at\n" + path + "\nShare it from there."},
      {"one long word", "Scoreboard", std::string(300, 'W')},
      {"a long title", words(40), "Delete?"},
      {"a page of text", "Scoreboard", words(600)},
      {"Chinese", "百家乐路单", chinese(600)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (ALERT_TYPE type : {ALERT_TYPE::AT_ONLY_OK, ALERT_TYPE::AT_OK_CANCEL, ALERT_TYPE::AT_INPUT}) {
      // The input type is the one opened with positioning turned on.
      PopupAlert* a = open(c.title, c.message, type, type == ALERT_TYPE::AT_INPUT);
      ASSERT_TRUE(a);
      expectFits(*a);
      if (type == ALERT_TYPE::AT_INPUT) {
        // Entry 4 of the buttons is taken as the input field and entry 2 as a key below it, so a
        // change in the list's order has to be followed here. From the top down, the order must be
        // text, field, keys.
        const Box field = boxOf(*a->_goButtons[4]->getComponent<ui::UISprite>());
        EXPECT_LT(field.max.y, a->_textWindow->worldClip()->y0) << "the field under the text";
        const Box key = boxOf(*a->_goButtons[2]->getComponent<ui::UISprite>());
        EXPECT_GT(field.min.y, key.max.y) << "the field over the buttons";
      }
      // Clears the alert and lets a frame pass, so that the next one is opened and measured alone.
      frame::PopupObjectManager::instance()->clearObjects();
      frame();
    }
  }
}

TEST_P(AlertFitTest, APanelGrowsWithItsTextUpToTheScreenAndThenTheTextScrolls) {
  PopupAlert* shortOne = open("Scoreboard", "Begin a new shoe?");
  // The height is copied out now, because the alert is cleared before the comparison.
  const float small = boxOf(*shortOne->_sprBackground).height();
  frame::PopupObjectManager::instance()->clearObjects();
  frame();

  PopupAlert* some = open("Scoreboard", words(60));
  const float grown = boxOf(*some->_sprBackground).height();
  EXPECT_GT(grown, small);
  // The window must be at least as high as the stretch from the title's top to the message's
  // bottom; then nothing is left to scroll.
  EXPECT_GE(some->_textWindow->worldClip()->y1 - some->_textWindow->worldClip()->y0 + 1e-4f,
            boxOf(*some->_lbTitle).max.y - boxOf(*some->_lbMsg).min.y)
      << "what fits on the screen is shown whole";
  frame::PopupObjectManager::instance()->clearObjects();
  frame();

  PopupAlert* page = open("Scoreboard", words(900));
  const Box face = boxOf(*page->_sprBackground);
  // The screen is 2 units high, so the panel has to take more than 1.8 of them.
  EXPECT_GT(face.height(), 2 - 0.2f) << "the whole height of the screen, but for a margin";
  const ui::WorldRect window = *page->_textWindow->worldClip();
  const Box message = boxOf(*page->_lbMsg);
  // A condition for what follows: if all the text fitted, the drag would prove nothing.
  ASSERT_LT(message.min.y, window.y0) << "the text is taller than its window";
  // A drag up brings the end of the text into the window.
  auto* scroll = page->_textWindow->gameObject().getComponent<ui::UIScrollView>();
  ASSERT_TRUE(scroll);
  // The drag is sent to the title's object, not to the scroll view, as a finger would land on the
  // text; the text has to move all the same.
  page->_lbTitle->gameObject().sendMessage("onDrag", glm::vec2(0, 100));
  page->_lbTitle->gameObject().sendMessage("onDragEnd");
  frame();
  const Box moved = boxOf(*page->_lbMsg);
  // The message's bottom edge rests on the window's: the scroll neither stops short of the end nor
  // runs past it.
  EXPECT_NEAR(moved.min.y, window.y0, 1e-3f) << "scrolled to the message's last line";
  const ui::WorldRect after = *page->_textWindow->worldClip();
  // Only the text may move; a window that travelled with it would uncover the buttons' area.
  EXPECT_NEAR(after.y0, window.y0, 1e-4f) << "the window stays put";
  EXPECT_NEAR(after.y1, window.y1, 1e-4f);
}

// One 3:2 landscape, one portrait and one 16:9 screen, so both the width and the height get tight.
INSTANTIATE_TEST_SUITE_P(Screens, AlertFitTest,
                         ::testing::Values(Size{960, 640}, Size{800, 1280}, Size{1920, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, hence the "x" between the numbers.
                           return std::to_string(info.param.w) + "x" +
                                  std::to_string(info.param.h);
                         });

}  // namespace
