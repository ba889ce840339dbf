// "Empty": a scene without objects, not even a camera, for runs of the runner itself.
#include "app/SceneRegistry.h"

namespace peekaro {
namespace {

const SceneRegistration registration("Empty", [](Scene&) {});

}  // namespace
}  // namespace peekaro
