#pragma once

namespace peekaro {

// Registers the tween animation component and its enumerations, after the libraries it builds on. A
// second call does nothing.
void RegisterEngineTween();

}  // namespace peekaro
