#pragma once

namespace peekaro {

// Registers the gameplay components of play/ and hud/ and the game's enumerations, after the
// libraries it builds on. A second call does nothing.
void RegisterGamePlay();

}  // namespace peekaro
