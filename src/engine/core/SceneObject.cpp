/*
 * Tears down scene objects, attaches components, queues destruction and searches the scenes.
 * Destroy only marks its target and puts it on the engine's queue; nothing is freed within the
 * call. Activation and moves between scenes are handed to Component::Internal once the fields here
 * are set.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {

using CI = Component::Internal;

SceneObject::~SceneObject() {
    // The Transform goes last: other components' destructors may still read it.
    while (components_.size() > 1) components_.pop_back();
    // Popping from the back has already destroyed the others in reverse order of adding, which
    // clear() alone would not promise.
    components_.clear();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    CI::PropagateActive(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    // One engine-wide counter supplies the number, so a later component ranks higher whichever
    // object it is on.
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) raw->order_ = ++e->nextOrder;
    components_.push_back(std::move(c));
    // A component added while its object is being torn down takes on that state and skips Refresh.
    if (dying_) {
        raw->dying_ = true;
        raw->destroyPending_ = true;
        return;
    }
    CI::Refresh(*raw);
}

void Destroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    Engine::Impl& e = Engine::Internal::Get();
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (CI::IsTransform(*c)) {
            log::Error("Destroy: the Transform of \"{}\" cannot be destroyed on its own",
                       c->sceneObject() ? c->sceneObject()->name : "");
            return;
        }
        CI::MarkPending(*c);
        e.destroyQueue.emplace_back(target);
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        // A pending object is not queued again, so repeated calls leave one entry.
        if (CI::pending(*o)) return;
        CI::MarkPending(*o);
        e.destroyQueue.emplace_back(target);
    }
}

void DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    // A child shares its parent's scene, a rule SetParent keeps, so moving it alone would split
    // the two.
    if (object->transform()->parent()) {
        log::Warning("DontDestroyOnLoad only works for root objects; \"{}\" has a parent",
                     object->name);
        return;
    }
    CI::MoveToScene(*object, Engine::Current().scenes().persistentScene());
}

SceneObject* FindObjectByName(std::string_view name) {
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (auto& o : s->objects())
            if (o->IsAlive() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (auto& o : s->objects())
            if (o->IsAlive() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

// includeInactive lifts only the component check; objects that are not alive are skipped either
// way.
std::vector<Component*> FindAllComponents(bool includeInactive) {
    std::vector<Component*> out;
    for (Scene* s : Engine::Current().scenes().AllScenes())
        for (auto& o : s->objects())
            if (o->IsAlive())
                for (auto& c : o->components())
                    if (includeInactive || c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

}  // namespace peekaro
