#include "frame/Localization/UIMarkLocalization.h"

#include "frame/Localization/LocalizationManager.h"

namespace frame {

void UIMarkLocalization::onCreated() {
  if (!_localizationManager) _localizationManager = LocalizationManager::instance();
}

void UIMarkLocalization::onStarted() {
  // The manager of an earlier scene may be gone by now.
  if (!_localizationManager) _localizationManager = LocalizationManager::instance();
  const std::size_t n = std::min(_lbLabelList.size(), _strStringKeyList.size());
  for (std::size_t i = 0; i < n; ++i)
    if (ui::UILabel* label = _lbLabelList[i].get())
      label->text = _localizationManager->localizedString(_strStringKeyList[i]);
}

}  // namespace frame
