/*
 * Creates a scene object with a RectTransform and lays it out from an anchor preset, a position
 * and a size.
 */
#include "game/screens/layout/UiElement.h"

#include "engine/core/SceneObject.h"

namespace peekaro::screens {

RectTransform* Element(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                       Vec2 size) {
    SceneObject* o = scene.CreateObject<RectTransform>(std::move(name), parent);
    // CreateObject was given RectTransform as the transform type, so the cast holds.
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->anchorMin = a.min;
    rt->anchorMax = a.max;
    rt->pivot = a.pivot;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

}  // namespace peekaro::screens
