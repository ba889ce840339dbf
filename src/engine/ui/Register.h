#pragma once

namespace peekaro {

// Registers the interface components and their enumerations, after the libraries it builds on. A
// second call does nothing.
void RegisterEngineUi();

}  // namespace peekaro
