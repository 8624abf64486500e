#pragma once

#include <functional>
#include <memory>
#include <string>

// The base of the reward receiver: what the game grants when a rewarded advertisement pays.
// Main thread only.
class GameInterface {
public:
  virtual ~GameInterface() = default;

  // The installed receiver; empty until the game-state start-up installs one.
  static std::shared_ptr<GameInterface> gameInterface;
  // The extra action of the pending rewarded advertisement, run once by the hand-out.
  static std::function<void()> rewardAction;

  static void resetStatics();

  virtual void Reward(const std::string& /*rewardItem*/) {}

  // Installs the given receiver, replacing the one installed before.
  void SetInterface(std::shared_ptr<GameInterface> instance);
};
