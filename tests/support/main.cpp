// The main of every test program: the registrations of what it links, then its tests.
#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    peekaro::testing::RegisterLinkedLibraries();
    return RUN_ALL_TESTS();
}
