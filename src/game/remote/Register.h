#pragma once

namespace peekaro {

// Registers the remote configuration's component and enumerations for scene files. Idempotent.
void RegisterGameRemote();

}  // namespace peekaro
