#pragma once

namespace peekaro {
// The simulated ad networks' components (idempotent).
void RegisterServicesAds();
}  // namespace peekaro
