#pragma once

namespace peekaro {

// Registers the main menu, level selection, settings, store and scene loader components, after the
// libraries it builds on. A second call does nothing.
void RegisterGameMenu();

}  // namespace peekaro
