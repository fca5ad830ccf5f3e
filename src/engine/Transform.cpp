/*
 * Composes an object's local position, rotation and scale with those of its ancestors to give
 * world values, and converts world values back to local ones for storage. No world value is
 * cached, so the public local fields can be written directly and the next query walks the _parent
 * links afresh. The tree itself is held twice, as the child's _parent and as the parent's ordered
 * _children, and the two must change together.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

glm::vec3 Transform::localEulerAngles() const {
  return glm::degrees(glm::eulerAngles(localRotation));
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  localRotation = glm::quat(glm::radians(degrees));
}

glm::mat4 Transform::localMatrix() const {
  // Scale acts first, then rotation, then translation: with scale 2, no rotation and position
  // (5,0,0), the point (1,0,0) goes to (7,0,0).
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
  m *= glm::mat4_cast(localRotation);
  return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 m = localMatrix();
  for (const Transform* p = _parent; p; p = p->_parent) m = p->localMatrix() * m;
  return m;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
  // localPosition is already in the parent's space, so the parent's matrix is used, not this
  // object's own.
  if (!_parent) return localPosition;
  return _parent->transformPoint(localPosition);
}

void Transform::setPosition(const glm::vec3& world) {
  localPosition = _parent ? _parent->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
  glm::quat q = localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->localRotation * q;
  return q;
}

void Transform::setRotation(const glm::quat& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  localRotation = _parent ? glm::inverse(_parent->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
  glm::vec3 s = localScale;
  // A plain per-axis product that ignores rotation, hence inexact under a rotated parent with
  // uneven scale.
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->localScale;
  return s;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == &ancestor) return true;
  return false;
}

void Transform::detach() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  // isChildOf() counts the object itself, so this refuses self and descendants; a cycle would make
  // the upward walks endless.
  if (parent == _parent || (parent && parent->isChildOf(*this))) return;
  // Read before detach(), while the old ancestors still count.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  detach();
  if (parent) {
    _parent = parent;
    parent->_children.push_back(this);
  }
  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    const glm::vec3 parentScale = parent ? parent->lossyScale() : glm::vec3(1.0f);
    localScale = worldScale / parentScale;
  }
  _owner->world().hierarchyChanged(*_owner);
}

int Transform::siblingIndex() const {
  if (!_parent) return 0;
  auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal: moving A of [A,B,C] to 5 clamps to 2 and gives [B,C,A].
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// Descends one name per level, taking the first child that matches without backtracking; an empty
// path returns this object.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (const Transform* c : current->_children)
      if (c->_owner->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace engine
