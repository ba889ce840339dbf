#pragma once

namespace peekaro {

// Registers the start-up components for scene files. Idempotent.
void RegisterGameStartup();

}  // namespace peekaro
