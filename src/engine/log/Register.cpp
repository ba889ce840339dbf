#include "engine/log/Register.h"

namespace peekaro {

void RegisterEngineLog() {}

}  // namespace peekaro
