#include "app/autopilot/supply_pilot.h"

#include "app/autopilot/hand.h"
#include "app/autopilot/run_report.h"
#include "app/autopilot/screen_view.h"
#include "engine/core/text.h"
#include "engine/scene/world.h"

namespace {

// How often the counters are read, and the pause after a tap while the HUD catches up, in
// seconds of game time.
constexpr double kLookInterval = 0.25;
constexpr double kTapPause = 1.0;
// A pack heals 40: taken at 60 or less, none of it is wasted.
constexpr long long kHealAt = 60;

double now() {
  return engine::World::get().clock().time();
}

// The whole number a label shows from `from` on ("X3"), up to `stop` ("57/100").
std::optional<long long> numberIn(const std::optional<std::string>& text, size_t from = 0,
                                  char stop = '\0') {
  if (!text || text->size() <= from) return std::nullopt;
  std::string part = text->substr(from);
  if (stop != '\0') part = part.substr(0, part.find(stop));
  return engine::text::parseInt64(part);
}

// The spare magazines of "bullets/magazines".
std::optional<long long> spareMagazines(const std::optional<std::string>& clip) {
  if (!clip) return std::nullopt;
  auto slash = clip->find('/');
  if (slash == std::string::npos) return std::nullopt;
  return numberIn(clip, slash + 1);
}

} // namespace

void SupplyPilot::newMission() {
  m_nextLookAt = 0;
  m_nextTapAt = 0;
  m_offerAsked = false;
  m_coinsBeforeBuy.reset();
  // The next mission may hold another gun.
  m_magazinePrice.reset();
}

bool SupplyPilot::tap(Hand& hand, const std::string& button, const std::string& why) {
  if (!hand.tap(button)) return false;
  m_report.note("tap " + button + " (" + why + ")");
  m_nextTapAt = now() + kTapPause;
  return true;
}

bool SupplyPilot::frame(Hand& hand) {
  if (now() < m_nextLookAt || now() < m_nextTapAt) return false;
  m_nextLookAt = now() + kLookInterval;
  auto coins = numberIn(ScreenView::text("lefttop/CoinsCount"));

  // A magazine tap that left the coins as they were bought nothing: the coins did not cover
  // one. One that spent coins tells the price.
  auto spare = spareMagazines(ScreenView::text("ClipCount/GunClip"));
  if (m_coinsBeforeBuy && coins && spare) {
    if (*coins<*m_coinsBeforeBuy&& * spare> 0)
      m_magazinePrice = (*m_coinsBeforeBuy - *coins) / *spare;
    else if (*coins == *m_coinsBeforeBuy && *spare <= 0)
      m_coinsWhenRefused = coins;
    m_coinsBeforeBuy.reset();
  }
  bool affordable = coins && *coins > 0 &&
                    (m_magazinePrice ? *coins >= *m_magazinePrice
                                     : !m_coinsWhenRefused || *coins > *m_coinsWhenRefused);
  if (spare && *spare <= 0 && affordable) {
    m_coinsWhenRefused.reset();
    m_coinsBeforeBuy = coins;
    if (tap(hand, "ClipCount", "no spare magazine")) return true;
  }

  auto health = numberIn(ScreenView::text("lefttop/BloodLabel"), 0, '/');
  auto packs = numberIn(ScreenView::text("MedicalBtn/MedicalCount"), 1);
  if (health && packs && *health > 0 && *health <= kHealAt && *packs > 0)
    return tap(hand, "MedicalBtn", "health " + std::to_string(*health));
  if (m_packsForAnAd && !m_offerAsked && health && packs && *health > 0 && *health <= kHealAt &&
      *packs <= 0 && tap(hand, "MedicalBtn", "no pack left: the offer")) {
    m_offerAsked = true;
    return true;
  }
  return false;
}
