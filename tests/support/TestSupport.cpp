/*
 * Creates and removes the folder behind TempDir.
 */
#include "support/TestSupport.h"

#include <random>

namespace peekaro::testing {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("peekaro-test-" + std::to_string(rd()));
        // False means the name was already taken, so another number is drawn.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace peekaro::testing
