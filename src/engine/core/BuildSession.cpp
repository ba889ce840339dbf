#include "engine/core/BuildSession.h"

#include <algorithm>

#include "private/EngineInternal.h"

namespace peekaro {

namespace {
// Scenes held in the building state by an open session, which nested sessions leave alone.
std::vector<const Scene*>& HeldScenes() {
    static std::vector<const Scene*> held;
    return held;
}
}  // namespace

BuildSession::BuildSession(Scene& scene) : scene_(scene) {
    before_.reserve(scene.objects().size());
    for (const auto& o : scene.objects()) before_.push_back(o.get());
    std::sort(before_.begin(), before_.end());
    // A scene that is loaded runs lifecycle calls; a scene under construction by the scene
    // manager is not loaded yet and already holds them back.
    auto& held = HeldScenes();
    if (scene.isLoaded() && std::find(held.begin(), held.end(), &scene) == held.end()) {
        Scene::Internal::SetBuilding(scene, true);
        held.push_back(&scene);
        startedBuilding_ = true;
    }
}

BuildSession::~BuildSession() {
    if (!done_) Rollback();
}

void BuildSession::EndBuilding() {
    if (!startedBuilding_) return;
    startedBuilding_ = false;
    std::erase(HeldScenes(), &scene_);
    Scene::Internal::SetBuilding(scene_, false);
}

void BuildSession::Commit() {
    if (done_) return;
    done_ = true;
    const bool wake = startedBuilding_;
    EndBuilding();
    if (wake) Component::Internal::StartScene(scene_);
}

void BuildSession::Rollback() {
    if (done_) return;
    done_ = true;
    std::vector<Ref<SceneObject>> created;
    for (const auto& o : scene_.objects())
        if (!std::binary_search(before_.begin(), before_.end(), o.get()))
            created.emplace_back(o.get());
    // Roots first, so each subtree goes in one call; the objects never woke, so no callbacks run.
    for (auto& r : created)
        if (r && !r->transform()->parent()) Component::Internal::DestroyObjectNow(*r);
    for (auto& r : created)
        if (r) Component::Internal::DestroyObjectNow(*r);
    EndBuilding();
}

}  // namespace peekaro
