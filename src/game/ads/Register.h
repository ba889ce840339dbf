#pragma once

namespace peekaro {
// The ads subsystem's components and enums (idempotent).
void RegisterGameAds();
}  // namespace peekaro
