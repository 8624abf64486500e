#pragma once

// The gun a state-machine gangster carries; it sets the gangster's rate of fire.
enum class GType : int {
  GTAK47 = 0,
  GTM4 = 1,
  GTSNIPER = 2,
  GTKNIFE = 3,
};
