#include "services/ads/Register.h"

#include "engine/serialize/ComponentRegistry.h"
#include "services/ads/AdSafeArea.h"

namespace peekaro {

void RegisterServicesAds() {
    static bool done = false;
    if (done) return;
    done = true;
    serialize::ComponentTypeBuilder<adsim::AdSafeArea>("AdSafeArea")
        .Field("top", &adsim::AdSafeArea::top)
        .Field("bottom", &adsim::AdSafeArea::bottom)
        .Field("shrink", &adsim::AdSafeArea::shrink);
}

namespace {
// Bridge until the registration refactor lands: the tree still registers from static objects.
[[maybe_unused]] const bool servicesAdsRegistered = (RegisterServicesAds(), true);
}  // namespace

}  // namespace peekaro
