#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace ui {

// Something drawn: its colour, size and drawing depth. A widget is shown
// while it is enabled (and its object active).
class UIWidget : public engine::ComponentOf<UIWidget> {
 public:
  engine::Color color{1, 1, 1, 1};
  int width = 100;
  int height = 100;
  int depth = 0;

  bool visible() const { return enabled(); }
  void setVisible(bool visible) { setEnabled(visible); }
};

// A picture from the sprite atlas, by name.
class UISprite : public engine::ComponentOf<UISprite, UIWidget> {
 public:
  std::string spriteName;
};

// A line or block of text: lines split at '\n' (and, with wrap, where they
// would outgrow the label's width), aligned within the width and centred on
// its position as a block. With supportEncoding the
// text may colour its parts with "[rrggbb]...[-]"; text from the user is
// shown with supportEncoding off, exactly as typed.
class UILabel : public engine::ComponentOf<UILabel, UIWidget> {
 public:
  enum class Alignment { Left, Center, Right };
  enum class VerticalAlignment { Middle, Top };

  UILabel() { color = {0, 0, 0, 1}; }
  std::string text;
  int fontSize = 20;
  bool bold = false;
  Alignment alignment = Alignment::Center;
  bool supportEncoding = true;
  int spacingY = 2;   // between lines, in the label's units
  bool wrap = false;  // break lines that are wider than the label
  // Top: the block of lines starts at the label's top edge (its height)
  // instead of being centred on its position.
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  // A line wider than the label is drawn at the smaller size that fits it.
  bool shrinkToFit = false;
};

// Setters that tolerate a missing widget (a template may lack a child).
template <class W>
void setVisible(const engine::Ref<W>& widget, bool visible) {
  if (widget) widget->setVisible(visible);
}
template <class W>
void setColor(const engine::Ref<W>& widget, const engine::Color& color) {
  if (widget) widget->color = color;
}

}  // namespace ui
