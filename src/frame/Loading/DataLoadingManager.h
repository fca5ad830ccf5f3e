#pragma once

#include <array>
#include <string>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "frame/ComponentSingleton.h"
#include "frame/Loading/DataLoading.h"

namespace frame {

enum class SCENE_TYPE { CT_LOADING = 0, CT_LOGIN, CT_LOBBY, CT_BACCARAT, MAX };

// Shows and hides the busy indicator, and changes the scene by its kind
// through the scene registry. Survives scene loads.
class DataLoadingManager : public ComponentSingleton<DataLoadingManager> {
 public:
  // Raised when a scene change has finished.
  static inline engine::Event<> DidLoadScene;

  void init() override;

  bool isLoadingScene = false;
  SCENE_TYPE _eCurrentScene = SCENE_TYPE::CT_LOADING;
  bool _bIsPurchase = false;
  bool _bIsTapjoyOrWebView = false;
  // The scene names, by SCENE_TYPE.
  std::array<std::string, 4> _strLevelName = {"01_Loading", "02_Login", "03_Lobby", "04_Baccarat"};
  engine::Ref<engine::GameObject> _goIndicator;   // the indicator's template
  engine::Ref<engine::GameObject> _goIndicator2;  // the lobby's
  engine::Ref<engine::GameObject> indicator;      // the one shown, if any

  SCENE_TYPE CurrentScene() const { return _eCurrentScene; }
  bool IsPurchase() const { return _bIsPurchase; }
  void setIsPurchase(bool value) { _bIsPurchase = value; }
  bool IsTapjoyOrWebView() const { return _bIsTapjoyOrWebView; }
  void setIsTapjoyOrWebView(bool value) { _bIsTapjoyOrWebView = value; }

  // Shows the indicator unless one is shown already (even one being
  // destroyed this frame).
  void LoadingAnimation(LOADING_BG type, bool isLobby);
  void LoadingAnimation(bool isLobby) { LoadingAnimation(LOADING_BG::LB_BLACK, isLobby); }
  bool checkDisplayingIndicator() const { return static_cast<bool>(indicator); }
  void destroyIndicator();

  // Closes every popup, shows the indicator and replaces the scene with the
  // one of that kind; DidLoadScene follows once it is built. A kind with no
  // scene in the registry changes nothing (logged).
  void LoadLevelAnimation(SCENE_TYPE type);
  engine::Routine loadLevelAsync(std::string levelName);
};

}  // namespace frame
