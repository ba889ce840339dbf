#pragma once

namespace peekaro {

// Registers the "MainMenu" and "Peekaro" scene builders, the loading screen part of the gameplay
// scene and the tap tolerance, after the libraries it builds on. A second call does nothing.
void RegisterGameScreens();

}  // namespace peekaro
