#pragma once

namespace peekaro {

// Registers the analytics component for scene files. Idempotent.
void RegisterGameAnalytics();

}  // namespace peekaro
