#pragma once

namespace peekaro {

// Registers the game's content with the engine: its backgrounds as the sprite source "bg"
// ("bg:meadow") and its synthesised sounds as a clip source ("click", "theme", ...), after the
// libraries it builds on. A second call does nothing.
void RegisterGameArt();

}  // namespace peekaro
