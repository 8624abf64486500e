#pragma once

#include <functional>
#include <string>

#include "sdk/ads/ad_enums.h"

namespace ZnSDK::Ad {

class IAd;

// Receives every state of a unit; the unit is null for OnNoAdLoaded.
using AdStateHandler = std::function<void(Ad::AdState, IAd*)>;

// One ad-unit id: loads when its manager asks, shows, hides and reports each step of its life
// to the handler of its last request. Managers see units only through this contract. Main
// thread only.
class IAd {
public:
  virtual ~IAd() = default;

  virtual int Id() const = 0;
  virtual Ad::ADType ADType() const = 0;
  virtual std::string AdUnitId() const = 0;
  virtual bool IsNpa() const = 0;
  virtual void set_IsNpa(bool value) = 0;
  // The unit asked after this one fails; a link inside the same manager's chain, not owned.
  virtual IAd* NextAd() const = 0;
  virtual void set_NextAd(IAd* value) = 0;
  virtual Ad::AdState AdState() const = 0;
  virtual void set_AdState(Ad::AdState value) = 0;
  virtual Ad::AdState AdLoadState() const = 0;
  virtual void set_AdLoadState(Ad::AdState value) = 0;
  // Not const: the full-screen units write a line when they ask their advertisement.
  virtual bool IsLoaded() = 0;
  virtual bool IsLoadedFromAdInstance() = 0;
  virtual std::string AdPos() const = 0;
  virtual bool IsSelfAd() const = 0;
  virtual void RequestAd(AdStateHandler aStateHandler) = 0;
  virtual void Show(const std::string& adPos) = 0;
  virtual void Hide() = 0;
  // The show (counted from 1 per unit) that the state being reported belongs to: inside the
  // report of OnAdShow the new show, inside later reports of a shown advertisement its own
  // show; 0 when the unit has shown nothing or the report belongs to no show.
  virtual unsigned ShowOfReport() const = 0;
};

} // namespace ZnSDK::Ad
