#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIWidget.h"

namespace frame {

class LocalizationManager;

// Sets a template's labels from text keys, index for index, when it starts.
class UIMarkLocalization : public engine::ComponentOf<UIMarkLocalization> {
 public:
  std::vector<engine::Ref<ui::UILabel>> _lbLabelList;
  std::vector<std::string> _strStringKeyList;

 protected:
  void onCreated() override;
  void onStarted() override;

 private:
  static inline engine::Ref<LocalizationManager> _localizationManager;
};

}  // namespace frame
