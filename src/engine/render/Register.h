#pragma once

namespace peekaro {

// Registers the drawing components and their enumerations, and the draw order that point queries of
// the physics module prefer, after the libraries it builds on. A second call does nothing.
void RegisterEngineRender();

}  // namespace peekaro
