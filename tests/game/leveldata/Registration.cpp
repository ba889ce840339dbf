// The registrations of the libraries this test program links.

#include "engine/log/Register.h"
#include "game/leveldata/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterWakePlacementComponent();  // GenerateTest.cpp

void RegisterLinkedLibraries() {
    RegisterGameLeveldata();
    RegisterEngineLog();
    RegisterWakePlacementComponent();
}

}  // namespace peekaro::testing
