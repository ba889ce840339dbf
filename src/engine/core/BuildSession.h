#pragma once
// Holds a scene in its building state (no lifecycle calls) while objects are added, and either
// wakes what was built or removes it all. Nested sessions leave the outer one in charge.

#include <vector>

#include "engine/core/Scene.h"

namespace peekaro {

class BuildSession {
  public:
    explicit BuildSession(Scene& scene);
    ~BuildSession();  // rolls back unless committed
    BuildSession(const BuildSession&) = delete;
    BuildSession& operator=(const BuildSession&) = delete;

    // Ends the building state this session began; in a running scene the new components then
    // get Awake and OnEnable, in creation order.
    void Commit();
    // Removes every object created since the session began; none of them ever woke.
    void Rollback();

  private:
    void EndBuilding();

    Scene& scene_;
    bool startedBuilding_ = false;
    bool done_ = false;
    std::vector<const SceneObject*> before_;  // sorted
};

}  // namespace peekaro
