#pragma once
// The outcome of each load and show of one ad format on one simulated network: the scripted
// outcomes first, then the fill rate (loads) or success (shows).

#include <cstdint>
#include <random>

#include "services/ads/AdServiceSettings.h"

namespace peekaro::adsim {

class FormatSimulator {
  public:
    FormatSimulator(const FormatSettings& settings, unsigned seed)
        : settings_(settings), rng_(seed) {}

    bool NextLoadFills();
    bool NextShowDisplays();
    const FormatSettings& settings() const { return settings_; }
    int loads() const { return loads_; }
    int shows() const { return shows_; }

  private:
    FormatSettings settings_;
    std::mt19937 rng_;
    int loads_ = 0;
    int shows_ = 0;
};

}  // namespace peekaro::adsim
