#pragma once

namespace peekaro {

// Registers the colliders, after the libraries it builds on. A second call does nothing.
void RegisterEnginePhysics();

}  // namespace peekaro
