#pragma once
// Counts whole days since a stored date ("LastTime") and reports them, also for days spent
// with the application closed. The power-up counters add one of each per day through it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace peekaro {

class WorldTimer : public Component {
  public:
    const char* TypeName() const override { return "WorldTimer"; }

    static Ref<WorldTimer> Instance;

    Event<int32_t> onMinimumSingleDayComplete;  // whole days elapsed

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsCounting() const { return routine_.IsRunning(); }

  private:
    Routine CountDays();
    RoutineHandle routine_;
};

}  // namespace peekaro
