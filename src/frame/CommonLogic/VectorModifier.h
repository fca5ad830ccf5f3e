#pragma once

#include <glm/glm.hpp>

namespace CommonLogic {

// Copies of a vector with some components replaced. A vec4 is a clip range:
// centre x, centre y, width, height.
class VectorModifier {
 public:
  static glm::vec2 modifyX(glm::vec2 v, float x) { return {x, v.y}; }
  static glm::vec2 modifyY(glm::vec2 v, float y) { return {v.x, y}; }
  static glm::vec2 modifyXY(glm::vec2, float x, float y) { return {x, y}; }

  static glm::vec3 modifyPositionX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
  static glm::vec3 modifyPositionY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
  static glm::vec3 modifyPositionZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
  static glm::vec3 modifyPositionXY(glm::vec3 v, float x, float y) { return {x, y, v.z}; }

  static glm::vec4 modifyRangeX(glm::vec4 v, float x) { return {x, v.y, v.z, v.w}; }
  static glm::vec4 modifyRangeY(glm::vec4 v, float y) { return {v.x, y, v.z, v.w}; }
  static glm::vec4 modifyRangeXY(glm::vec4 v, float x, float y) { return {x, y, v.z, v.w}; }
  static glm::vec4 modifyRangeYW(glm::vec4 v, float y, float w) { return {v.x, y, v.z, w}; }
};

}  // namespace CommonLogic
