// The lifecycle rules: when Awake, OnEnable, OnDisable and OnDestroy run, and immediate
// destruction of objects, components and whole scenes.

#include <algorithm>
#include <exception>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {

using CI = Component::Internal;

// Exceptions end here, so one failing callback cannot cut short the lifecycle step around it or
// leave the other components without theirs.
void SafeCall(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        log::Error("{}.{} threw: {}", c.TypeName(), what, e.what());
    } catch (...) {
        log::Error("{}.{} threw", c.TypeName(), what);
    }
}

void SafeCall(const std::function<void()>& fn, const char* what) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::Error("{} threw: {}", what, e.what());
    } catch (...) {
        log::Error("{} threw", what);
    }
}

// The transform sits among its object's components but takes no part in the lifecycle, so the
// functions below use this test to pass over it.
bool CI::IsTransform(const Component& c) {
    return c.owner_ && static_cast<const Component*>(c.owner_->transform_) == &c;
}

// Callbacks need a scene that is loaded and no longer being built, and an object whose destruction
// has not begun. While a scene is being built this holds everything back until StartScene.
bool CI::LifecycleAllowed(const SceneObject& o) {
    const Scene* s = o.scene_;
    return s && s->loaded_ && !s->building_ && !o.dying_;
}

void CI::AwakeIfNeeded(Component& c) {
    if (c.awoken_ || c.dying_ || !c.owner_ || IsTransform(c)) return;
    SceneObject& o = *c.owner_;
    if (!o.activeInHierarchy_ || !LifecycleAllowed(o)) return;
    // Set before the call, so that an Awake which leads back here, for example by toggling its own
    // object, does not run twice.
    c.awoken_ = true;
    SafeCall(c, &Component::Awake, "Awake");
}

// Does nothing unless OnEnable has been called, which keeps the two callbacks paired. The flag is
// cleared first, so a nested call from OnDisable returns at once.
void CI::Deactivate(Component& c) {
    if (!c.running_) return;
    c.running_ = false;
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) e->updateList.Remove(&c);
    SafeCall(c, &Component::OnDisable, "OnDisable");
    c.StopAllRoutines();
    c.CancelInvoke();
}

// Brings one component in line with its flags and can be called at any time: it compares what
// should run with what does, and calls OnEnable or OnDisable only on a difference.
void CI::Refresh(Component& c) {
    if (!c.owner_ || IsTransform(c)) return;
    AwakeIfNeeded(c);
    // Awake may have changed what is active, so the flags are read again.
    SceneObject& o = *c.owner_;
    bool shouldRun =
        c.enabled_ && !c.dying_ && c.awoken_ && o.activeInHierarchy_ && LifecycleAllowed(o);
    if (shouldRun && !c.running_) {
        Engine::Impl& e = Engine::Internal::Get();
        c.running_ = true;
        e.updateList.Add(&c);
        // A component switched off and on before its Start may be queued twice; the start pass
        // skips those already started or no longer running.
        if (!c.started_) e.startQueue.emplace_back(&c);
        SafeCall(c, &Component::OnEnable, "OnEnable");
    } else if (!shouldRun && c.running_) {
        Deactivate(c);
    }
}

// Depth first, parents before their children, siblings in order: the hierarchy's own order.
void CI::CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    std::vector<Transform*> stack{o.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->owner_);
        // Pushed last to first, so the first child is popped first. With children A and B, B then
        // A go on the stack, and A's whole subtree comes out before B.
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
}

// Works in two passes: the flags of the whole subtree are settled first, then the callbacks run,
// so no callback sees a half-updated hierarchy.
void CI::PropagateActive(SceneObject& o) {
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> all;
    CollectSubtree(o, all);
    for (SceneObject* obj : all) {
        Transform* parent = obj->transform_->parent_;
        // Parents come earlier in the list, so the parent's flag read here is already the new one.
        bool parentActive = parent ? parent->owner_->activeInHierarchy_ : true;
        bool now = obj->activeSelf_ && parentActive;
        if (now != obj->activeInHierarchy_) {
            obj->activeInHierarchy_ = now;
            changed.push_back(obj);
        }
    }
    for (SceneObject* obj : changed) {
        if (!obj->IsAlive()) continue;
        // Index loop: a callback may add components to this object.
        for (size_t i = 0; i < obj->components_.size(); ++i) Refresh(*obj->components_[i]);
    }
}

void CI::StartScene(Scene& scene) {
    // Held as Refs because an Awake or OnEnable may destroy components later in the list; those
    // then test as null and are skipped.
    std::vector<Ref<Component>> all;
    for (auto& o : scene.objects_)
        if (o->IsAlive())
            for (auto& c : o->components_)
                if (!IsTransform(*c)) all.emplace_back(c.get());
    std::stable_sort(all.begin(), all.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return a->order_ < b->order_;
    });
    // Every Awake in the list comes before the first OnEnable made by the loop below. That loop
    // also wakes components whose object became active in the meantime.
    for (auto& c : all)
        if (c) AwakeIfNeeded(*c);
    for (auto& c : all)
        if (c) Refresh(*c);
}

void CI::AdoptTransform(Transform& t, SceneObject& o) {
    t.owner_ = &o;
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) t.order_ = ++e->nextOrder;
    t.Touch();
}

// An object taken out of a subtree due for destruction, and not itself destroyed, is spared.
void CI::SpareIfLeftPending(SceneObject& o) {
    if (!o.destroyPending_) return;
    Engine::Impl* e = Engine::Internal::GetOrNull();
    if (!e) return;
    auto queued = [&](const Object* x) {
        return std::any_of(e->destroyQueue.begin(), e->destroyQueue.end(),
                           [&](const Ref<Object>& r) { return r.get() == x; });
    };
    // Starts at the parent, since the object's own flag is the one in question.
    for (Transform* t = o.transform_->parent_; t; t = t->parent_)
        if (t->owner_->destroyPending_) return;  // still inside a doomed subtree
    std::vector<SceneObject*> all;
    CollectSubtree(o, all);
    for (SceneObject* obj : all) {
        if (queued(obj)) return;  // destroyed in its own right, with what is below it
    }
    for (SceneObject* obj : all) {
        obj->destroyPending_ = false;
        // A component that was itself passed to Destroy stays pending although its object is
        // spared.
        for (auto& c : obj->components_) c->destroyPending_ = queued(c.get());
    }
}

// Only sets flags, with no callbacks; the destruction itself is carried out by DestroyObjectNow.
// SpareIfLeftPending can take the flags back until then.
void CI::MarkPending(SceneObject& o) {
    std::vector<SceneObject*> all;
    CollectSubtree(o, all);
    for (SceneObject* obj : all) {
        obj->destroyPending_ = true;
        for (auto& c : obj->components_) c->destroyPending_ = true;
    }
}

// OnDisable for the whole subtree, parent first; then OnDestroy for it, parent first.
// Objects parented into the subtree by those callbacks are taken along.
void CI::DestroyObjectNow(SceneObject& root) {
    if (root.dying_ || !root.IsAlive()) return;
    std::vector<SceneObject*> batch;
    // Each round handles only objects not yet dying. If an OnDestroy in round 0 parents a new
    // object under the root, round 1 gives that one its callbacks, and round 2 finds nothing and
    // ends the loop.
    for (int round = 0;; ++round) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(root, subtree);
        batch.clear();
        for (SceneObject* o : subtree)
            if (!o->dying_) batch.push_back(o);
        if (batch.empty()) break;
        if (round > 64) {
            log::Error("Destroying \"{}\" keeps creating children; the rest go without callbacks",
                       root.name);
            break;
        }
        // The whole batch is marked before the first callback, because LifecycleAllowed refuses
        // dying objects: nothing in it can be woken or enabled again by another's OnDisable.
        for (SceneObject* o : batch) {
            o->dying_ = true;
            o->destroyPending_ = true;
            for (auto& c : o->components_) c->destroyPending_ = true;
        }
        for (SceneObject* o : batch)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                c.dying_ = true;
                Deactivate(c);
            }
        for (SceneObject* o : batch)
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component& c = *o->components_[i];
                // A component that never had its Awake gets no OnDestroy either.
                if (c.awoken_) SafeCall(c, &Component::OnDestroy, "OnDestroy");
                c.StopAllRoutines();
                c.CancelInvoke();
            }
    }
    // Collected afresh, since the last batch is empty or partial. This also takes in objects left
    // over when the round limit was hit, whose components have not been through Deactivate.
    std::vector<SceneObject*> all;
    CollectSubtree(root, all);
    for (SceneObject* o : all) {
        for (auto& c : o->components_) {
            c->dying_ = true;
            c->StopAllRoutines();
            c->CancelInvoke();
            if (Engine::Impl* e = Engine::Internal::GetOrNull()) e->updateList.Remove(c.get());
            c->MarkDestroyed();
        }
        o->MarkDestroyed();
    }
    if (Transform* parent = root.transform_->parent_) {
        std::erase(parent->children_, root.transform_);
        root.transform_->parent_ = nullptr;
        parent->Touch();
    }
    Scene* scene = root.scene_;
    // A null scene together with not being alive is what EraseDead looks for, so both must be set
    // before compaction.
    for (SceneObject* o : all) o->scene_ = nullptr;
    if (!scene) return;
    Engine::Impl* e = Engine::Internal::GetOrNull();
    if (!e) {
        // With no engine there is no list to defer to, so the scene is compacted now, from the
        // lowest index that died.
        size_t first = scene->objects_.size();
        for (SceneObject* o : all) first = std::min(first, o->sceneIndex_);
        EraseDead(*scene, first);
        return;
    }
    for (SceneObject* o : all) e->freed.emplace_back(scene, o);
    if (std::find(e->scenesToCompact.begin(), e->scenesToCompact.end(), scene) ==
        e->scenesToCompact.end())
        e->scenesToCompact.push_back(scene);
    // Outside a batch this frees the objects at once, `root` included, so nothing may touch them
    // afterwards.
    if (e->destroyBatch == 0) FlushCompaction(*e);
}

// Restores the rule that an object's sceneIndex_ is its position in objects_. Entries before
// `from` must already be right.
void CI::Renumber(Scene& scene, size_t from) {
    for (size_t i = from; i < scene.objects_.size(); ++i) scene.objects_[i]->sceneIndex_ = i;
}

void CI::EraseDead(Scene& scene, size_t from) {
    auto& objs = scene.objects_;
    if (from >= objs.size()) return;
    // objects() keeps creation order, so this is an ordered erase.
    auto dead = [](const std::unique_ptr<SceneObject>& o) {
        return !o->IsAlive() && o->scene_ == nullptr;
    };
    objs.erase(std::remove_if(objs.begin() + static_cast<std::ptrdiff_t>(from), objs.end(), dead),
               objs.end());
    // Only the tail needs new numbers. With A B C D E, B and D dead and `from` 1, the list becomes
    // A C E: C gets 1, E gets 2 and A keeps 0.
    Renumber(scene, from);
}

void CI::FlushCompaction(Engine::Impl& e) {
    // The dead stay in their lists until here, so their indices are still exact.
    for (Scene* s : e.scenesToCompact) {
        // Starts at the size, meaning nothing to erase, and drops to the lowest index freed in
        // this scene.
        size_t first = s->objects_.size();
        for (auto& [scene, o] : e.freed)
            if (scene == s) first = std::min(first, o->sceneIndex_);
        EraseDead(*s, first);
    }
    e.scenesToCompact.clear();
    e.freed.clear();
}

void CI::DestroyComponentNow(Component& c) {
    if (c.dying_ || !c.IsAlive() || !c.owner_) return;
    // A transform goes only with its object, which relies on having one.
    if (IsTransform(c)) return;
    // Set before the callbacks, so that a Destroy or Refresh made by them cannot destroy or enable
    // the component a second time.
    c.dying_ = true;
    c.destroyPending_ = true;
    Deactivate(c);
    if (c.awoken_) SafeCall(c, &Component::OnDestroy, "OnDestroy");
    c.StopAllRoutines();
    c.CancelInvoke();
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) e->updateList.Remove(&c);
    c.MarkDestroyed();
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);  // frees `c`
}

void CI::DestroySceneObjects(Scene& scene) {
    // OnDestroy may create new objects in this scene, so the roots are gathered again until none
    // are left, for at most 64 rounds.
    for (int round = 0; round < 64 && !scene.objects_.empty(); ++round) {
        // Refs, because destroying one root may also destroy another that is still in this list.
        std::vector<Ref<SceneObject>> roots;
        for (auto& o : scene.objects_)
            if (o->IsAlive() && !o->transform_->parent_) roots.emplace_back(o.get());
        // Batched, so that the list is compacted once rather than once per root.
        Engine::Impl* e = Engine::Internal::GetOrNull();
        if (e) ++e->destroyBatch;
        for (auto& r : roots)
            if (r) DestroyObjectNow(*r);
        if (e) {
            --e->destroyBatch;
            if (e->destroyBatch == 0) FlushCompaction(*e);
        }
    }
    // Frees what the rounds left: objects made too late to get callbacks, and dead ones whose
    // compaction an outer batch is still holding back.
    scene.objects_.clear();
    // Inside an outer batch nothing of this scene may be left for its flush.
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) {
        // These entries point at the scene and at objects just freed, and the outer flush would
        // read them.
        std::erase_if(e->freed, [&](const auto& f) { return f.first == &scene; });
        std::erase(e->scenesToCompact, &scene);
    }
}

// Moves the object and all below it, leaving parent links as they are. Ownership passes one object
// at a time, so they land at the end of the target in hierarchy order.
void CI::MoveToScene(SceneObject& root, Scene& target) {
    Scene* from = root.scene_;
    if (from == &target) return;
    std::vector<SceneObject*> all;
    CollectSubtree(root, all);
    for (SceneObject* o : all) {
        Scene* own = o->scene_;
        if (!own) continue;
        size_t at = o->sceneIndex_;
        // The index must lead back to this very object before its owner pointer is taken;
        // otherwise it is left where it is.
        if (at >= own->objects_.size() || own->objects_[at].get() != o) continue;
        std::unique_ptr<SceneObject> owned = std::move(own->objects_[at]);
        own->objects_.erase(own->objects_.begin() + static_cast<std::ptrdiff_t>(at));
        // Needed before the next object is handled, because its index may have shifted. Moving
        // indices 2 and 3, the second is at 2 once the first is erased.
        Renumber(*own, at);
        owned->scene_ = &target;
        owned->sceneIndex_ = target.objects_.size();
        target.objects_.push_back(std::move(owned));
    }
    // The move may start or stop lifecycle (a built scene versus one being built).
    for (SceneObject* o : all)
        for (size_t i = 0; i < o->components_.size(); ++i) Refresh(*o->components_[i]);
}

}  // namespace peekaro
