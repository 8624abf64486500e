#pragma once

#include <string>

class PlayerR;

// The figures of the defence offers.
namespace defensePrice {

// The coins of defence level `level`.
int needCoinsUpgrade(int level);
// The share of damage the player's defence avoids, in percent with two decimals ("1.96").
std::string avoidedShare(const PlayerR& player);

} // namespace defensePrice
