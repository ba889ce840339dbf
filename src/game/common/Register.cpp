#include "game/common/Register.h"

namespace peekaro {

void RegisterGameCommon() {}

}  // namespace peekaro
