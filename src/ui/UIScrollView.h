#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIPanel.h"

namespace ui {

// Drags the content of a clipping panel (the panel on the same object):
// moving the panel one way and its clip window the other, so the window
// stays put while the content slides, as a road scrolls. The content is
// kept within bounds: it never leaves a gap at an end it can cover, and
// content smaller than the window rests at the start (top, or left).
// Receivers named with addDragFinished hear the end of every drag.
class UIScrollView : public engine::ComponentOf<UIScrollView> {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;

  // A drag by `worldDelta` (world units, y up).
  void onDrag(glm::vec2 worldDelta);
  void onDragEnd();

  // Moves the content by `delta` in the panel's own units.
  void moveRelative(glm::vec2 delta);
  // Back to the start: the content's top left at the window's.
  void resetPosition();
  // Moves the content back inside the bounds, if it is outside.
  void restrictWithinBounds();

  // The content's extent in the panel's units: the boxes of its active
  // widgets; nullopt when there are none.
  std::optional<WorldRect> contentBounds() const;
  // The clip window in the panel's units.
  WorldRect window() const;

  void addDragFinished(engine::Component& receiver, std::string operation);
  void removeDragFinished(engine::Component& receiver, const std::string& operation);

  static void registerOperations(engine::Operations<UIScrollView>& ops);

 private:
  UIPanel* panel() const;
  glm::vec2 constrain(glm::vec2 delta) const;
  glm::vec2 correction() const;

  struct Listener {
    engine::Ref<engine::Component> receiver;
    std::string operation;
  };
  std::vector<Listener> _dragFinished;
};

// Put on a widget inside a scroll view (a row with its own collider): its
// drags move the scroll view.
class UIDragScrollView : public engine::ComponentOf<UIDragScrollView> {
 public:
  engine::Ref<UIScrollView> scrollView;  // unset: the nearest one above

  void onDrag(glm::vec2 worldDelta);
  void onDragEnd();

  static void registerOperations(engine::Operations<UIDragScrollView>& ops);

 private:
  UIScrollView* target();
};

}  // namespace ui
