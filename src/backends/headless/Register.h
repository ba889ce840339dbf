#pragma once

namespace peekaro {

// Registers the libraries it builds on; this one has nothing of its own to register. A second call
// does nothing.
void RegisterBackendsHeadless();

}  // namespace peekaro
