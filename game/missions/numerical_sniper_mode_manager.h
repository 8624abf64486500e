#pragma once

// The sniper mode's difficulty. Its gangsters take their stats from their level and its time
// limit from NumericalBreakBombModeManager::getTimeLimit, so nothing is computed here.
class NumericalSniperModeManager {};
