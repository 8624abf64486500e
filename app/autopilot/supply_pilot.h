#pragma once

#include <optional>
#include <string>

class Hand;
class RunReport;

// Keeps the player supplied during a mission with the HUD's own buttons, as a player glancing
// at the counters would: a tap on the magazine counter once the held gun has no spare
// magazine left and the coins may pay for one, a tap on the medical button once health is low
// and a pack is left. It reads only the HUD's labels. Call frame() while the HUD is up; main
// thread.
class SupplyPilot {
public:
  // With `packsForAnAd`, once a mission health runs low with no pack left it taps the medical
  // button for the offer of packs for a rewarded advertisement (the elite opponents outlast
  // the packs a mission starts with).
  explicit SupplyPilot(RunReport& report, bool packsForAnAd = false)
      : m_report(report), m_packsForAnAd(packsForAnAd) {}

  // True when it tapped a button this frame.
  bool frame(Hand& hand);
  // A new mission: what was learnt of the coins stays, the pace starts afresh.
  void newMission();

private:
  bool tap(Hand& hand, const std::string& button, const std::string& why);

  RunReport& m_report;
  bool m_packsForAnAd = false;
  // The offer of packs was asked for in this mission.
  bool m_offerAsked = false;
  double m_nextLookAt = 0;
  double m_nextTapAt = 0;
  // The coins shown when a magazine purchase bought nothing: the next try waits for more.
  std::optional<long long> m_coinsWhenRefused;
  // The coins shown right before the last magazine tap, to see what it cost.
  std::optional<long long> m_coinsBeforeBuy;
  // What one magazine of the held gun cost, once a purchase has shown it.
  std::optional<long long> m_magazinePrice;
};
