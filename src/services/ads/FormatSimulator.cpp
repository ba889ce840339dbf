#include "services/ads/FormatSimulator.h"

namespace peekaro::adsim {

bool FormatSimulator::NextLoadFills() {
    const size_t i = static_cast<size_t>(loads_++);
    if (i < settings_.loads.size()) return settings_.loads[i];
    if (settings_.fill >= 1.0) return true;
    if (settings_.fill <= 0.0) return false;
    // Drawn from the raw generator so a seed gives the same fills with every standard library.
    const double u = static_cast<double>(rng_()) / (static_cast<double>(std::mt19937::max()) + 1.0);
    return u < settings_.fill;
}

bool FormatSimulator::NextShowDisplays() {
    const size_t i = static_cast<size_t>(shows_++);
    return i < settings_.shows.size() ? settings_.shows[i] : true;
}

}  // namespace peekaro::adsim
