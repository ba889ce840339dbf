// The registrations of the libraries this test program links.

#include "SerializeTestSupport.h"
#include "engine/serialize/Register.h"
#include "support/TestSupport.h"

namespace peekaro::testing {

void RegisterGaugeComponent();  // InstantiateTest.cpp

void RegisterLinkedLibraries() {
    RegisterEngineSerialize();
    RegisterTestComponents();
    RegisterGaugeComponent();
}

}  // namespace peekaro::testing
