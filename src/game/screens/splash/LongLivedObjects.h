#pragma once
// The objects that live for the whole run and survive scene loads: the remote configuration
// manager, the analytics object and the connectivity probe. The splash scene is where they
// belong; until it exists the app adds them to the first scene it loads. Each moves itself to the
// persistent scene when it wakes, and a second remote configuration manager removes itself.

namespace peekaro {

class Scene;

void AddLongLivedObjects(Scene& scene);

}  // namespace peekaro
