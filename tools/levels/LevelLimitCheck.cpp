/*
 * Checks a scene's time or tap limits against the level's mode and returns the problems found as
 * messages. CheckLimit runs the CheckType template once per limit type, and both runs append to
 * one vector, so timer problems come before tap problems. CheckType gathers the limits of its
 * type, then judges their mode, number, start binding and budget. Neither the scene nor the level
 * is changed.
 */
#include "LevelLimitCheck.h"

#include <fmt/format.h>

#include "LevelCatalog.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/hud/LevelFailedByOutOfMoves.h"
#include "game/hud/LevelFailedByTimer.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"

namespace peekaro::levels {

namespace {

// Counts list entries rather than distinct objects: null references and coins are left out, and an
// object listed in two areas counts twice.
int ObjectsToFind(const PeekaroLevel& level) {
    int count = 0;
    for (const SearchArea& area : level.searchAreaList)
        for (const Ref<DetectableObject>& d : area.detectableObjectsList)
            if (d && !d->IsCoin()) ++count;
    return count;
}

// The target object, the component's type name and the method name must all match, so a binding to
// another component of the same object does not count as a start.
bool StartedByLevel(const PeekaroLevel& level, const Component& limit) {
    for (const GameEvent& e : level.levelReadyEvents) {
        const auto* bindings = serialize::detail::FindBindings(&e, e.PersistentListenerCount());
        if (!bindings) continue;
        for (const auto& b : *bindings)
            if (b.target.get() == limit.sceneObject() && b.component == limit.TypeName() &&
                b.call == "Initialize")
                return true;
    }
    return false;
}

// The pointers are borrowed from the scene and hold only while its components live. The cast also
// accepts types derived from Limit.
template <class Limit>
std::vector<const Limit*> LimitsIn(const Scene& scene) {
    std::vector<const Limit*> out;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components())
            if (const auto* limit = dynamic_cast<const Limit*>(c.get())) out.push_back(limit);
    return out;
}

// The checks of one limit type: `own` is whether the level's mode is the type's mode.
template <class Limit>
void CheckType(const Scene& scene, const PeekaroLevel& level, std::optional<ModeType> mode,
               ModeType limitMode, std::vector<LimitProblem>& out, int (*budgetOf)(const Limit&),
               int perObject, const char* unit) {
    const std::vector<const Limit*> limits = LimitsIn<Limit>(scene);
    // Past this line there is at least one limit and a known mode, which front() and *mode below
    // rely on.
    if (limits.empty() || !mode) return;
    const char* type = limits.front()->TypeName();
    // In the wrong mode each limit gets this one message and the remaining checks are skipped.
    if (*mode != limitMode) {
        for (const Limit* limit : limits)
            out.push_back({limit->sceneObject(),
                           fmt::format("a {} level must not hold a {}: leaving the level would "
                                       "reset its progress",
                                       ModeTypeName(*mode), type)});
        return;
    }
    // Too many limits is a problem of the whole file, hence the null object. There is no return,
    // so each limit is still checked below.
    if (limits.size() > 1)
        out.push_back({nullptr, fmt::format("the level holds {} {} components; one limits it",
                                            limits.size(), type)});
    const int objects = ObjectsToFind(level);
    for (const Limit* limit : limits) {
        if (!StartedByLevel(level, *limit))
            out.push_back({limit->sceneObject(),
                           fmt::format("{} is never started: no levelReadyEvents binding of the "
                                       "level calls its Initialize",
                                       type)});
        const int budget = budgetOf(*limit);
        // Meeting the minimum exactly is enough: were perObject 5, 12 objects would need 60, so 60
        // passes and 59 is reported.
        if (budget < perObject * objects)
            out.push_back({limit->sceneObject(),
                           fmt::format("a budget of {} {} for {} objects to find is less than {} "
                                       "{} an object",
                                       budget, unit, objects, perObject, unit)});
    }
}

}  // namespace

std::vector<LimitProblem> CheckLimit(const Scene& scene, const PeekaroLevel& level,
                                     std::optional<ModeType> mode) {
    std::vector<LimitProblem> out;
    CheckType<LevelFailedByTimer>(
        scene, level, mode, ModeType::FindObjectsLimitedTime, out,
        [](const LevelFailedByTimer& t) { return int(t.totalTimeInSeconds); }, kSecondsPerObject,
        "seconds");
    CheckType<LevelFailedByOutOfMoves>(
        scene, level, mode, ModeType::FindObjectsLimitedMoves, out,
        [](const LevelFailedByOutOfMoves& m) { return int(m.totalMoves); }, kTapsPerObject, "taps");
    return out;
}

}  // namespace peekaro::levels
