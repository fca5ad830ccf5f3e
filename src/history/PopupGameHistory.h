#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "history/ReuseScrollView.h"
#include "history/VaroHistory.h"
#include "history/VaroHistoryManager.h"
#include "ui/UIWidget.h"

namespace history {

// The saved-shoe list popup (PL_GAMEHISTORY): the saved shoes newest first,
// twenty rows recycled however long the list. A tap on a row opens the shoe
// in the viewer on "LoadHistoryUI"; in edit mode each row has a delete key
// and a delete-all row asks before emptying the store. Every change goes to
// the popup's own store object and is announced through HistoryEvents, so
// the scoreboard controller repeats it on its own.
//
// Only the VARO layout is built: BASIC and ADVANCED name layouts of other
// apps, and the popup does nothing for them.
class PopupGameHistory : public engine::ComponentOf<PopupGameHistory, ReuseScrollView> {
 public:
  enum class HISTORY_TYPE { BASIC = 0, ADVANCED = 1, VARO = 2 };

  // Edit mode against normal mode: the list window loses the delete-all
  // row's height, and the rows slide right to make room for the delete keys.
  struct EditLayout {
    float clipHeight, panelY, gridY, gridX, deleteKeyX;
  };
  static constexpr EditLayout kNormalLayout{437, -37, 169.3f, 0, 0};
  static constexpr EditLayout kEditLayout{342, -85, 125.7f, 50, -431};
  // The mode's layout with the window `extraHeight` taller, its top as much
  // higher: a portrait screen's height shows more rows.
  static EditLayout taller(EditLayout layout, float extraHeight) {
    layout.clipHeight += extraHeight;
    layout.gridY += extraHeight / 2;
    return layout;
  }
  static constexpr float kEditSlideSeconds = 0.3f;
  // Title width in units: an ASCII character counts one, a wider one two.
  static constexpr int kTitleUnits = 25;

  // --- set on the template
  HISTORY_TYPE type = HISTORY_TYPE::VARO;
  // How much taller than the design the panel was built, for the list window.
  float _fExtraHeight = 0;
  std::vector<engine::Ref<ui::UILabel>> _arTitleLabels;  // [0] title, [1] edit key's caption
  engine::Ref<engine::Transform> _trGrid;
  engine::Ref<ui::UILabel> _lbDeleteAll;
  engine::Ref<engine::GameObject> _goDeleteAllCell;
  engine::Ref<engine::GameObject> _goEditButton;
  engine::Ref<ui::UILabel> _lbEmpty;  // says so while there is no saved shoe

  // --- the list
  std::optional<VaroHistoryManager> historyManager;
  std::vector<VaroHistory> reverseHistoryData;  // newest first: row item i is element i
  std::array<std::string, 3> _strVaroLabel;     // title, "Edit", "Done"

  // --- button handlers
  void clickCellHistory(engine::GameObject* row);
  void clickDeleteCell(engine::GameObject* button);
  void clickEdit();
  void clickDeleteAllCell();
  void doResetData(engine::GameObject* button);
  void destroyObject(engine::GameObject* button);
  void clickCancel();

  // The title cut to fit a row: whole up to 24 units, else its first
  // characters under 25 units and "...". Never splits a UTF-8 character.
  static std::string setTitleText(std::string_view title);

  void setValuesOfCellObjectAt(int index, engine::Transform& cell) override;

  bool editMode() const { return _bEditMode; }
  bool editTweening() const { return _bisTweening; }

  static void registerOperations(engine::Operations<PopupGameHistory>& ops);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  engine::Routine setTitleLabels();
  void editTweenDone();
  void applyEditLayout(const EditLayout& layout);
  void showDeleteKey(engine::Transform& cell) const;
  // No edit key while the list is empty, and the note that it is.
  void showWhetherEmpty();
  // The last shoe gone: out of edit mode, and the empty list said so.
  void leaveEmptyList();
  // The shoe's 1-based number in the list from a row's name; nullopt (logged)
  // when the name is no shown row.
  std::optional<int> rowNumber(const engine::GameObject* row) const;
  void openInViewer(int number);

  bool _bEditMode = false;
  bool _bisTweening = false;
};

}  // namespace history
