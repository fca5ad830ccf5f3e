#pragma once

namespace DefineManager {

// Constants of the multi-player table.
class GameInfo {
 public:
  static constexpr int AvatarSize = 170;
  static constexpr int MaxLevel = 9;
  static constexpr int MaxUsersInGameTable = 5;
  // Table numbers and the experience and prize tables are defined with the table game.
};

// The vectors of the ranking view are defined with the table game's ranking view.
class Vec3List {};

}  // namespace DefineManager
