// Shared by every target: what a broken invariant does in each build.
#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "fuzz/FuzzTarget.h"

namespace peekaro::fuzz {

void Violation(const char* target, const std::string& what) {
#if defined(PEEKARO_LIBFUZZER)
    std::fprintf(stderr, "%s: invariant broken: %s\n", target, what.c_str());
    std::abort();
#else
    throw InvariantViolation(std::string(target) + ": " + what);
#endif
}

void QuietLogs() {
    static const bool done = [] {
        log::SetLevel(LogLevel::Off);
        return true;
    }();
    (void)done;
}

}  // namespace peekaro::fuzz
