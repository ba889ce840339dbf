#pragma once

namespace peekaro {

// This library has no components of its own; the call registers what it builds on. Idempotent.
void RegisterServicesNet();

}  // namespace peekaro
