#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "history/VaroHistory.h"
#include "history/ViewerRequest.h"
#include "roads/Mark.h"
#include "ui/UIInput.h"
#include "ui/UIWidget.h"

namespace frame {
class CoroutineTask;
}

namespace roads {
class BaccaratMarkingCard;
}

namespace history {

// The saved-shoe viewer, on the scene's half "LoadHistoryUI": one saved
// shoe replayed on the scoreboard's own Expert paper a hand a frame, its
// title and memo editable, its date, and a share key usable once the whole
// shoe is drawn. While it shows, the main menu's Open key is its close key.
//
// It reaches the menu component on "2D Marking Card" by named operations
// only ("clickCloseOpenMenu", "enableCameraHistoryUI", ...), and tells the
// scoreboard controller what it did through HistoryEvents.
class PopupScoreBoard : public engine::ComponentOf<PopupScoreBoard> {
 public:
  static constexpr std::size_t kTitleLimit = 40;  // characters
  static constexpr std::size_t kMemoLimit = 200;
  // Where the panel goes while a field is edited, clear of the keyboard.
  static constexpr glm::vec2 kEditingPanelPosition{0, -95};

  // --- set by the scene
  engine::Ref<ui::UILabel> _lbVaroTitle, _lbMemo;  // the fields' labels: shown, never read
  engine::Ref<ui::UILabel> _lbDate;
  engine::Ref<ui::UIInput> _inputTitle, _inputMemo;
  engine::Ref<engine::Transform> _trUIPanel;
  engine::Ref<engine::GameObject> _goButtonShared;
  glm::vec2 _vec2ButtonClose{64, 64};
  glm::vec2 _vec2ButtonPlus{42, 42};
  float _fMarkingCardBackgroundImageHeight = 453;

  // --- found when it starts
  engine::Ref<engine::GameObject> _goMarkingCard;  // "2D Marking Card"
  engine::Ref<engine::Transform> _trCloseButton;   // "Main Menu/1.Open"
  glm::vec2 _vec2UIPanellocalPosition{0, 0};

  // --- the shown shoe: the viewer's own copy, as the list's store object goes
  int _iHistoryIndex = 0;
  VaroHistory _cHistory;
  std::shared_ptr<frame::CoroutineTask> _addMark;

  // Shows the shoe (index: in the oldest-first saved list); the title is not used.
  void setInit(const std::string& title, const VaroHistory& history, int historyIndex);
  void setInit(const ViewerRequest& request);

  // One hand a frame; the first step clears the paper and draws the first hand.
  engine::Routine addMark(VaroHistory history);
  // Clears the Expert paper (raising clearHistory) and returns it; nullptr
  // when the scene has none.
  roads::BaccaratMarkingCard* clearMarkingCard();
  static roads::MarkPairType getPairType(const VaroHistoryData& hand);

  void clickClose(engine::GameObject* button);
  void clickShare();

  // --- editing the title and memo
  void moveCamera(engine::GameObject* field);
  void setInputSuccess();
  void enableMarkingCard(bool enable);
  engine::Routine moveInit();
  void updateHistory(const std::string& title, const std::string& memo);
  void saveHistory();

  void enableCloseButton(bool enable);
  void enableShareButton(bool enable);
  float repositionUI() const;

  bool isReplaying() const;
  // Replaying, or an edit is being stored and the paper is about to come back.
  bool busy() const override { return isReplaying() || _settling > 0; }

  static void registerOperations(engine::Operations<PopupScoreBoard>& ops);

 protected:
  void onStarted() override;

 private:
  int _settling = 0;  // moveInit routines under way
  void findSceneObjects();
  void showField(ui::UIInput* field, const std::string& text);
  ui::UIInput* editedField() const;
  void stopReplay();

  // The share key's sprites in their built colours, which the key's
  // enabled and disabled looks tint.
  struct SpriteLook {
    engine::Ref<ui::UISprite> sprite;
    engine::Color color;
  };
  std::vector<SpriteLook> _shareLooks;
};

}  // namespace history
