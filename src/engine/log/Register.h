#pragma once

namespace peekaro {

// Every library has its Register function; this one has nothing to register.
void RegisterEngineLog();

}  // namespace peekaro
