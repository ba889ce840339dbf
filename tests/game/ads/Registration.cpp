// The registrations of the libraries this test program links.

#include "game/ads/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterLinkedLibraries() {
    RegisterGameAds();
}

}  // namespace peekaro::testing
