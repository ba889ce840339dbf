// The layer of flying pictures, miss markers and the navigation arrow, with their templates.

#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

namespace {

// The image gets no picture of its own here; whoever spawns one sets it, and the aspect is
// preserved so that pictures of differing shapes fit the 130 square undistorted.
SceneObject* MakeFlyingPicture(Transform* parent) {
    SceneObject* o = MakeRect(parent, "FlyingPicture", kCentre, {}, {130, 130});
    AddImage(o, "");
    o->GetComponent<ui::Image>()->preserveAspect = true;
    return o;
}

SceneObject* MakeMissMarker(Transform* parent) {
    SceneObject* o = MakeRect(parent, "WrongClick", kCentre, {}, {120, 120});
    AddImage(o, "emoji:274C");
    return o;
}

// Drawn pointing up from its pivot: a gold needle with a dark outline.
SceneObject* MakeArrow(Transform* parent) {
    // The root carries no image and sits at the centre of the ring, so turning it swings the whole
    // needle around the hub.
    SceneObject* o = MakeRect(parent, "NavigationArrow", kCentre, {}, {220, 220});
    SceneObject* ring = MakeRect(o->transform(), "Ring", kCentre, {}, {220, 220});
    AddImage(ring, "shape:ring:10", Color{1, 1, 1, 0.85f});
    Picture(o->transform(), "Stem", kCentre, {0, 50}, {34, 120}, "shape:rect")->color =
        Color{0.98f, 0.72f, 0.16f, 1};
    // The outline is made before the head so that it lies beneath: 110 by 100 against 90 by 80
    // leaves a dark rim of 10 at each side.
    SceneObject* headOutline =
        MakeRect(o->transform(), "HeadOutline", kCentre, {0, 128}, {110, 100});
    AddImage(headOutline, "shape:polygon:3", Color{0.55f, 0.30f, 0.05f, 1});
    SceneObject* head = MakeRect(o->transform(), "Head", kCentre, {0, 126}, {90, 80});
    AddImage(head, "shape:polygon:3", Color{0.98f, 0.72f, 0.16f, 1});
    // Made last to cover the stem's lower end, which reaches 50 - 60 = -10, well inside the hub's
    // radius of 28.
    Picture(o->transform(), "Hub", kCentre, {}, {56, 56}, "shape:circle")->color =
        Color{0.98f, 0.72f, 0.16f, 1};
    return o;
}

}  // namespace

// Creates only the empty layer; the three templates are stored as functions, and each call makes a
// new object under the parent it is given. They capture nothing, so they stay valid after this
// function returns.
void BuildSpawnedUI(Transform* root, PeekaroUIManager* ui) {
    SceneObject* spawned = MakeRect(root, "SpawnedUI", kStretch, {}, {});
    ui->spawnedUIReference = RectOf(spawned);
    ui->spawnImageTrans = [](Transform* parent) { return MakeFlyingPicture(parent); };
    ui->wrongClickImage = [](Transform* parent) { return MakeMissMarker(parent); };
    ui->navigationArrow = [](Transform* parent) { return MakeArrow(parent); };
}

}  // namespace peekaro::screens::gameplay
