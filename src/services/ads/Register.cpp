/*
 * Registers the engine modules this one builds on, then describes the AdSafeArea component and its
 * three fields to the serializer by name.
 */
#include "services/ads/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/ui/Register.h"
#include "services/ads/AdSafeArea.h"

namespace peekaro {

void RegisterServicesAds() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so a registration that leads back here returns at once.
    done = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineRender();
    RegisterEngineSerialize();
    RegisterEngineUi();
    serialize::ComponentTypeBuilder<adsim::AdSafeArea>("AdSafeArea")
        .Field("top", &adsim::AdSafeArea::top)
        .Field("bottom", &adsim::AdSafeArea::bottom)
        .Field("shrink", &adsim::AdSafeArea::shrink);
}

}  // namespace peekaro
