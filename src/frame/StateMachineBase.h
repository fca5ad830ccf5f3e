#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/EnumName.h"
#include "frame/CoroutineTask.h"

namespace frame {

// A component that moves between the values of an enumeration. For each
// state it binds the handlers that the derived class registered as named
// operations "<state>_<root>", roots being the frame hooks "onFrame",
// "onGui", "onLateFrame", "onFixedStep" and the routines "EnterState" and
// "ExitState"; a missing handler does nothing. With ActivateCoroutine the
// exit routine of the state left and the enter routine of the state entered
// run side by side as tasks.
//
//   class Door : public engine::ComponentOf<Door, frame::StateMachineBase> {
//     static void registerOperations(engine::Operations<Door>& ops) {
//       ops.add("Open_EnterState", &Door::Open_EnterState);
//       ops.add("Open_onFrame", &Door::Open_onFrame);
//     }
//   };
class StateMachineBase : public engine::ComponentOf<StateMachineBase> {
 public:
  StateMachineBase() = default;
  // A copy keeps its state and bindings but none of the running tasks.
  StateMachineBase(const StateMachineBase& other);

  template <class E>
  requires std::is_enum_v<E> E CurrentState()
  const { return static_cast<E>(_currentState); }
  template <class E>
  requires std::is_enum_v<E>
  void setCurrentState(E state) {
    _currentState = static_cast<int>(state);
    _currentStateName = std::string(engine::enumName(state));
    ConfigureCurrentState();
  }
  const std::string& CurrentStateName() const { return _currentStateName; }

  void ActivateCoroutine() { _shouldActiveCorutine = true; }
  void StopStateMachineCoroutines();

  // The clip state's routine ends once its normalised time reaches `ratio`.
  static engine::Routine WaitForAnimation(engine::AnimationState& state, float ratio);
  static engine::Routine PlayAnimation(engine::AnimationState& state);
  // The same for a clip of this object's animation player; an empty routine
  // when it has no such clip.
  engine::Routine WaitForAnimation(const std::string& name, float ratio);
  engine::Routine PlayAnimation(const std::string& name);

  void DoNothing() {}
  static engine::Routine DoNothingCoroutine();

  CoroutineTask* exitTask() const { return _exitTask.get(); }
  CoroutineTask* enterTask() const { return _enterTask.get(); }

 public:
  // A state with frame handlers may change something on every frame.
  bool busy() const override {
    return _doUpdate || _doLateUpdate || _doFixedUpdate || _doOnGUI;
  }

 protected:
  void onCreated() override;
  virtual void OnStartup() {}
  void onFrame() override { invokeHandler(_doUpdate); }
  void onLateFrame() override { invokeHandler(_doLateUpdate); }
  void onFixedStep() override { invokeHandler(_doFixedUpdate); }
  void onGui() override { invokeHandler(_doOnGUI); }

  engine::Transform* _cachedTransform = nullptr;
  engine::Animation* _cachedAnimation = nullptr;
  engine::GameObject* _cachedGameObject = nullptr;
  bool _shouldActiveCorutine = false;

 private:
  void ConfigureCurrentState();
  // The handler "<state>_<root>"; nullptr stands for the do-nothing default.
  const engine::Operation* ConfigureDelegate(const std::string& root) const;
  void invokeHandler(const engine::Operation* handler);
  engine::Routine callRoutine(const engine::Operation* routine);
  void startTask(std::unique_ptr<CoroutineTask>& slot, engine::Routine routine);

  std::unique_ptr<CoroutineTask> _exitTask;
  std::unique_ptr<CoroutineTask> _enterTask;
  const engine::Operation* _doUpdate = nullptr;
  const engine::Operation* _doLateUpdate = nullptr;
  const engine::Operation* _doFixedUpdate = nullptr;
  const engine::Operation* _doOnGUI = nullptr;
  const engine::Operation* _exitState = nullptr;  // the exit routine of the current state
  int _currentState = 0;
  std::string _currentStateName;
};

}  // namespace frame
