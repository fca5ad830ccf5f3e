#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent,
// and the parent / child links of the scene tree.
class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *_owner; }

  glm::vec3 localPosition{0.0f};
  glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale{1.0f};

  // Euler angles in degrees, as tweens and layouts speak of rotation.
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 lossyScale() const;

  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  Transform* parent() const { return _parent; }
  Transform* root();
  // Reparents (nullptr: to the scene root). With worldPositionStays the
  // object keeps its place in the world, otherwise its local values.
  void setParent(Transform* parent, bool worldPositionStays = true);
  bool isChildOf(const Transform& ancestor) const;

  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
  const std::vector<Transform*>& children() const { return _children; }
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // A descendant by relative path "a/b/c", inactive objects included.
  Transform* find(std::string_view path) const;

 private:
  friend class World;
  void detach();

  GameObject* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
