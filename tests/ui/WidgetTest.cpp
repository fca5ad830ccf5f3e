// Label text, the input field, grids, tables and the scroll view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Operations.h"
#include "engine/World.h"
#include "ui/LabelText.h"
#include "ui/UIGrid.h"
#include "ui/UIInput.h"
#include "ui/UIPanel.h"
#include "ui/UIScrollView.h"
#include "ui/UITable.h"
#include "ui/UIWidget.h"

namespace {

using engine::Color;
using engine::GameObject;

// The half alpha lets a run that lost the label's alpha show up. In hex the colour reads 1a334d,
// since 0.1, 0.2 and 0.3 times 255 round to 26, 51 and 77.
const Color kBase{0.1f, 0.2f, 0.3f, 0.5f};

// A line as "text@rrggbb" pieces, to compare whole layouts at a glance.
std::vector<std::vector<std::string>> pieces(const std::string& text, bool encoded) {
  std::vector<std::vector<std::string>> out;
  for (const ui::TextLine& line : ui::layoutText(text, kBase, encoded)) {
    // The row is added before its runs are read, so a blank line still counts and compares as an
    // empty row.
    auto& row = out.emplace_back();
    for (const ui::TextRun& run : line) {
      // Six hex digits and the terminating null need seven bytes. This holds while each colour
      // component lies between 0 and 1.
      char hex[8];
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", int(run.color.r * 255 + 0.5f),
                    int(run.color.g * 255 + 0.5f), int(run.color.b * 255 + 0.5f));
      row.push_back(run.text + "@" + hex);
      EXPECT_EQ(run.color.a, kBase.a) << "tags keep the label's alpha";
    }
  }
  return out;
}

TEST(LabelTextTest, ColourTagsSplitRunsAndLiteralTextStaysAsTyped) {
  using Lines = std::vector<std::vector<std::string>>;
  // Each case gives the text, whether tags are read, and the expected runs per line. Colours nest
  // as a stack: in the third case "[-]" after b returns to blue, and the next one to the base. A
  // colour left open carries over line breaks, so "four" is still red, and a malformed tag stays
  // in the text as typed.
  const struct {
    const char* text;
    bool encoded;
    Lines expected;
  } cases[] = {
      {"plain", true, {{"plain@1a334d"}}},
      {"P [ff0000]31[-] B", true, {{"P @1a334d", "31@ff0000", " B@1a334d"}}},
      {"[0000ff]a[00ff00]b[-]c[-]d", true, {{"a@0000ff", "b@00ff00", "c@0000ff", "d@1a334d"}}},
      {"[-][-]x", true, {{"x@1a334d"}}},  // more closes than opens: back to the base
      {"[ff00zz]x [12345]y [FFffFF]z", true, {{"[ff00zz]x [12345]y @1a334d", "z@ffffff"}}},
      {"one\n[ff0000]two\n\nfour", true, {{"one@1a334d"}, {"two@ff0000"}, {}, {"four@ff0000"}}},
      {"[ff0000]my title[-]", false, {{"[ff0000]my title[-]@1a334d"}}},
      {"", true, {{}}},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.text, c.encoded), c.expected) << c.text;
}

TEST(LabelTextTest, WrappingBreaksBetweenWordsAndBetweenChineseCharacters) {
  // One unit per byte: a Chinese character is three.
  const auto measure = [](const std::string& s) { return static_cast<float>(s.size()); };
  // Lays the text out in runs first and then wraps those, so tags are already gone when widths are
  // measured. A bar closes each run, which makes run boundaries and stray spaces visible in the
  // expected strings.
  const auto wrapped = [&](const std::string& text, float width) {
    std::vector<std::string> out;
    for (const ui::TextLine& line : ui::wrapLines(ui::layoutText(text, kBase, true), width, measure)) {
      std::string joined;
      for (const ui::TextRun& run : line) joined += run.text + "|";
      out.push_back(joined);
    }
    return out;
  };
  using Lines = std::vector<std::string>;
  // "Would you like" would take 14 units and "like to write" 13, both over 12. The space at a
  // break belongs to neither line.
  EXPECT_EQ(wrapped("Would you like to write", 12), (Lines{"Would you|", "like to|", "write|"}));
  EXPECT_EQ(wrapped("要给我们写信吗", 9), (Lines{"要给我|", "们写信|", "吗|"}));
  // Two characters fit in 6 units, but filling the first line with both would leave the full stop
  // to open the second. So 容 moves down with it.
  EXPECT_EQ(wrapped("内容。好", 6), (Lines{"内|", "容。|", "好|"})) << "no line starts with 。";
  // "a red" is exactly 5 units, so a line may fill its width completely. It stays two runs because
  // the colour changes inside it.
  EXPECT_EQ(wrapped("a [ff0000]red[-] b", 5), (Lines{"a |red|", "b|"})) << "colours survive a break";
  // A word wider than the line is broken between whole characters.
  EXPECT_EQ(wrapped("incomprehensibilities", 5),
            (Lines{"incom|", "prehe|", "nsibi|", "litie|", "s|"}));
  // The long word starts on a fresh line instead of filling up after "a". Its last piece, "e",
  // leaves room, so the next word joins it.
  EXPECT_EQ(wrapped("a incomprehensible b", 5),
            (Lines{"a|", "incom|", "prehe|", "nsibl|", "e b|"}));
  EXPECT_EQ(wrapped("ééééé", 4), (Lines{"éé|", "éé|", "é|"})) << "two bytes a letter";
  // The width is smaller than any character, yet the line must take one, or wrapping would make no
  // progress.
  EXPECT_EQ(wrapped("x", 0.5f), (Lines{"x|"})) << "one character at least";
  EXPECT_EQ(wrapped("one\ntwo", 100), (Lines{"one|", "two|"}));
}

class Submits : public engine::ComponentOf<Submits> {
 public:
  int count = 0;
  void onSubmit() { ++count; }
  static void registerOperations(engine::Operations<Submits>& ops) {
    // The field names its submit operation by string, so this name has to match the
    // submitOperation set in the test.
    ops.add("onSubmit", &Submits::onSubmit);
  }
};

class InputFieldTest : public ::testing::Test {
 protected:
  // Builds an unfocused field with an empty value and its label on the same object. The label is
  // attached before updateLabel, which writes the default text into it. The local "input" hides
  // the fixture's member of that name.
  ui::UIInput* field(const std::string& name) {
    GameObject* o = world.createObject(name);
    auto* input = o->addComponent<ui::UIInput>();
    input->labelWidget = o->addComponent<ui::UILabel>();
    input->defaultText = "Title";
    input->updateLabel();
    return input;
  }
  // Plays one frame: a fresh input frame is opened, text and keys are put in, and only then does
  // the world step, so the focused field sees them in that step. Each call is a separate frame.
  void type(const std::string& text, std::vector<engine::Input::Key> keys = {}) {
    input.beginFrame();
    input.addText(text);
    for (auto key : keys) input.pressKey(key);
    world.step(1 / 60.0f);
  }
  // The selection is static and outlives a single test. Dropping it here, while the world still
  // exists, keeps the next test from starting with a field of this one focused.
  void TearDown() override {
    if (ui::UIInput* selected = ui::UIInput::selection()) selected->setSelected(false);
  }
  engine::World world;
  engine::Input input;
};

TEST_F(InputFieldTest, TheFocusedFieldTakesTypedTextInWholeCharacters) {
  ui::UIInput* name = field("Name");
  EXPECT_EQ(name->labelWidget->text, "Title") << "empty and unfocused: the default text";
  // Text typed without focus is lost, not kept for later: the label shows only the caret once the
  // field is focused.
  type("ignored");
  EXPECT_EQ(name->value, "");

  name->setSelected(true);
  EXPECT_TRUE(engine::Input::textWanted());
  EXPECT_EQ(name->labelWidget->text, "|");
  type("庄家 [ff0000]");
  EXPECT_EQ(name->value, "庄家 [ff0000]");
  EXPECT_EQ(name->labelWidget->text, "庄家 [ff0000]|");
  EXPECT_FALSE(name->labelWidget->supportEncoding) << "typed brackets are not colour tags";

  // The value has eleven characters. One, two and then seven backspaces remove ten of them, which
  // also shows that several presses within one frame all count.
  type("", {engine::Input::Key::Backspace});
  type("", {engine::Input::Key::Backspace, engine::Input::Key::Backspace});
  type("", {engine::Input::Key::Backspace, engine::Input::Key::Backspace,
            engine::Input::Key::Backspace, engine::Input::Key::Backspace,
            engine::Input::Key::Backspace, engine::Input::Key::Backspace,
            engine::Input::Key::Backspace});
  EXPECT_EQ(name->value, "庄") << "backspace takes a whole character, never half of one";

  // The last two bytes begin a three-byte UTF-8 character whose third byte never comes.
  type("a\tb\n\xE5\xBA");  // control characters and a cut-off sequence are dropped
  EXPECT_EQ(name->value, "庄ab");
}

TEST_F(InputFieldTest, TheDefaultTextIsSelectedOnFocusSoTypingReplacesIt) {
  ui::UIInput* memo = field("Memo");
  // Focus selects the text only when the value equals the default, so both are set alike. Writing
  // the fields directly leaves the label as it was until updateLabel.
  memo->defaultText = memo->value = "Memo";
  memo->updateLabel();
  memo->setSelected(true);
  EXPECT_TRUE(memo->textSelected());
  EXPECT_EQ(memo->labelWidget->text, "|Memo") << "the caret before the selected text";
  EXPECT_EQ(memo->labelWidget->color, memo->defaultColor);
  // The frame does carry text, but the tab is filtered out. Only characters that are kept may
  // replace the selection.
  type("\t");  // nothing typed: the text stays selected
  EXPECT_EQ(memo->value, "Memo");
  type("和b");
  EXPECT_EQ(memo->value, "和b");
  EXPECT_FALSE(memo->textSelected());
  EXPECT_EQ(memo->labelWidget->text, "和b|");
  EXPECT_EQ(memo->labelWidget->color, memo->activeColor);
  type("c");
  EXPECT_EQ(memo->value, "和bc") << "later typing adds to it";

  // Left untouched, the text stays; a backspace on the selection clears it.
  memo->setSelected(false);
  memo->defaultText = memo->value = "Memo";
  memo->setSelected(true);
  memo->setSelected(false);
  EXPECT_EQ(memo->value, "Memo");
  EXPECT_EQ(memo->labelWidget->text, "Memo");
  memo->setSelected(true);
  // With the text selected, one backspace empties the value instead of taking the last character.
  type("", {engine::Input::Key::Backspace});
  EXPECT_EQ(memo->value, "");
  EXPECT_EQ(memo->labelWidget->text, "|");

  // A second tap puts the caret after the default text.
  memo->value = "Memo";
  // The field is still focused from the step before. Letting go first makes the next call a real
  // change of focus, which compares the new value with the default again.
  memo->setSelected(false);
  memo->setSelected(true);
  memo->deselectText();
  EXPECT_EQ(memo->labelWidget->text, "Memo|");
  type("s");
  EXPECT_EQ(memo->value, "Memos");

  // An edited value is not the default: focus puts the caret after it.
  memo->value = "Mine";
  memo->setSelected(false);
  memo->setSelected(true);
  EXPECT_FALSE(memo->textSelected());
  type("!");
  EXPECT_EQ(memo->value, "Mine!");
}

TEST_F(InputFieldTest, LimitFocusAndSubmit) {
  ui::UIInput* first = field("First");
  ui::UIInput* second = field("Second");
  first->characterLimit = 3;
  auto* receiver = world.createObject("Receiver")->addComponent<Submits>();
  first->submitTarget = receiver;
  first->submitOperation = "onSubmit";

  first->setSelected(true);
  // Four characters are typed and three kept. Those take five bytes, so a limit in bytes would
  // have stopped after the first character.
  type("和局ab");
  EXPECT_EQ(first->value, "和局a") << "the limit counts characters, not bytes";
  type("", {engine::Input::Key::Return});
  EXPECT_EQ(receiver->count, 1);

  second->setSelected(true);
  EXPECT_FALSE(first->isSelected()) << "one field holds the focus";
  // Losing the focus redraws the label without its caret, and the submit before it left the value
  // in place.
  EXPECT_EQ(first->labelWidget->text, "和局a");
  second->gameObject().setActive(false);
  EXPECT_EQ(ui::UIInput::selection(), nullptr) << "a field that goes away gives the focus up";
  EXPECT_FALSE(engine::Input::textWanted());
}

// Children are created in reverse name order, so the sorted and unsorted layouts give different
// positions.
TEST(GridTest, CellsOneApartInLinesOfMaxPerLineSkippingInactiveChildren) {
  engine::World world;
  GameObject* gridObject = world.createObject("Grid");
  auto* grid = gridObject->addComponent<ui::UIGrid>();
  grid->arrangement = ui::UIGrid::Arrangement::Horizontal;
  grid->cellWidth = 100;
  grid->cellHeight = 40;
  grid->maxPerLine = 2;
  grid->sorted = true;
  std::vector<GameObject*> cells;
  for (const char* name : {"e", "d", "c", "b", "a"})
    cells.push_back(world.createObject(name, &gridObject->transform()));
  // Without the skip, "d" would take the fourth cell, (100, -40), and push "e" to a third line.
  cells[1]->setActive(false);  // "d"
  grid->reposition();
  auto at = [](GameObject* o) { return glm::vec2(o->transform().localPosition); };
  EXPECT_EQ(at(cells[4]), glm::vec2(0, 0));     // a
  EXPECT_EQ(at(cells[3]), glm::vec2(100, 0));   // b
  EXPECT_EQ(at(cells[2]), glm::vec2(0, -40));   // c
  EXPECT_EQ(at(cells[0]), glm::vec2(100, -40));  // e

  grid->arrangement = ui::UIGrid::Arrangement::Vertical;
  // Zero means no limit per line. Unsorted, the active children keep their creation order e, c, b,
  // a, so "a" is fourth and sits three cells of 40 down.
  grid->maxPerLine = 0;
  grid->sorted = false;
  grid->reposition();
  EXPECT_EQ(at(cells[0]), glm::vec2(0, 0));
  EXPECT_EQ(at(cells[4]), glm::vec2(0, -120)) << "one column, inactive \"d\" skipped";
}

TEST(TableTest, RowsStackByTheirOwnHeights) {
  engine::World world;
  GameObject* tableObject = world.createObject("Table");
  auto* table = tableObject->addComponent<ui::UITable>();
  table->padding = 4;
  std::vector<float> ys;
  std::vector<GameObject*> rows;
  for (int h : {20, 50, 30}) {
    GameObject* row = world.createObject("Row", &tableObject->transform());
    row->addComponent<ui::UISprite>()->height = h;
    rows.push_back(row);
  }
  table->reposition();
  for (GameObject* row : rows) ys.push_back(row->transform().localPosition.y);
  // Positions are row centres, with 4 units between neighbours: 20 / 2 = 10, then 20 + 4 + 25 =
  // 49, then 74 + 4 + 15 = 93. No padding goes above the first row.
  EXPECT_EQ(ys, (std::vector<float>{-10, -49, -93}));
}

// A 100 x 100 window over a column of ten 40-unit rows (400 units), as the
// history list scrolls its saved shoes.
class ScrollViewTest : public ::testing::Test {
 protected:
  ScrollViewTest() {
    GameObject* o = world.createObject("Scroll");
    o->transform().localScale = {2, 2, 1};  // world deltas are halved into the panel
    panel = o->addComponent<ui::UIPanel>();
    panel->clipRange = {0, 0, 100, 100};
    view = o->addComponent<ui::UIScrollView>();
    for (int i = 0; i < rows; ++i) {
      GameObject* row = world.createObject("Row", &o->transform());
      // The first row spans 50 down to 10, so its top touches the window's upper edge at 50. The
      // last one ends at -350.
      row->transform().localPosition = {0, 30 - 40.0f * i, 0};
      auto* sprite = row->addComponent<ui::UISprite>();
      sprite->width = 100;
      sprite->height = 40;
    }
  }
  // How far the content's top lies above the window's, in panel units: 0 at the start, growing as
  // the content is dragged up. The bounds are dereferenced unchecked, which relies on the rows
  // made in the constructor.
  float top() const { return view->contentBounds()->y1 - view->window().y1; }
  // Negative while rows remain below the window, and 0 at the far end. At the start it is -350 +
  // 50 = -300, the whole scroll range.
  float bottom() const { return view->contentBounds()->y0 - view->window().y0; }

  int rows = 10;
  engine::World world;
  ui::UIPanel* panel;
  ui::UIScrollView* view;
};

TEST_F(ScrollViewTest, DragsSlideTheContentAndStopAtItsEnds) {
  view->resetPosition();
  EXPECT_FLOAT_EQ(top(), 0) << "at the start the first row's top meets the window's";
  const glm::vec3 start = view->transform().localPosition;

  view->onDrag({0, 120});  // 60 panel units up
  EXPECT_FLOAT_EQ(top(), 60);
  // The clip offset moves against the content by the same amount, in panel units, while the
  // object's own position below moves by the full 120 world units.
  EXPECT_FLOAT_EQ(panel->clipOffset.y, -60) << "the window stays put on the screen";
  EXPECT_FLOAT_EQ(view->transform().localPosition.y - start.y, 120);
  EXPECT_FLOAT_EQ(view->transform().localPosition.x, start.x) << "a vertical view";

  // Far more than the 300 units of range, so the drag has to be cut at the end, and likewise on
  // the way back.
  view->onDrag({0, 10000});
  EXPECT_FLOAT_EQ(bottom(), 0) << "the last row's bottom stops at the window's";
  view->onDrag({0, -10000});
  EXPECT_FLOAT_EQ(top(), 0);
}

TEST_F(ScrollViewTest, EveryDragEndIsHeardAndResetGoesBackToTheStart) {
  struct Hears : engine::ComponentOf<Hears> {
    int ends = 0;
    void finished() { ++ends; }
    static void registerOperations(engine::Operations<Hears>& ops) {
      ops.add("finished", &Hears::finished);
    }
  };
  auto* hears = world.createObject("Hears")->addComponent<Hears>();
  view->addDragFinished(*hears, "finished");
  view->onDrag({0, 100});
  view->onDragEnd();
  EXPECT_EQ(hears->ends, 1);
  // Going back to the start is not a drag end: the count is still 1 at the last check.
  view->resetPosition();
  EXPECT_FLOAT_EQ(top(), 0);
  // Removal finds the listener by the same component and operation name it was added with.
  view->removeDragFinished(*hears, "finished");
  view->onDragEnd();
  EXPECT_EQ(hears->ends, 1);
}

TEST(ScrollViewShortTest, ContentShorterThanTheWindowRestsAtTheTop) {
  engine::World world;
  GameObject* o = world.createObject("Scroll");
  o->addComponent<ui::UIPanel>()->clipRange = {0, 0, 100, 100};
  auto* view = o->addComponent<ui::UIScrollView>();
  GameObject* row = world.createObject("Row", &o->transform());
  row->addComponent<ui::UISprite>()->height = 40;
  // There is nothing to scroll, so a drag either way ends with the row's top at the window's. No
  // resetPosition comes first: the drag itself brings the content there.
  view->onDrag({0, -30});
  EXPECT_FLOAT_EQ(view->contentBounds()->y1, view->window().y1);
  view->onDrag({0, 30});
  EXPECT_FLOAT_EQ(view->contentBounds()->y1, view->window().y1);
}

}  // namespace
