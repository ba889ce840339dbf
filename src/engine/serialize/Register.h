#pragma once

namespace peekaro {

// Registers the loader of JSON scene files, after the libraries it builds on. A second call does
// nothing.
void RegisterEngineSerialize();

}  // namespace peekaro
