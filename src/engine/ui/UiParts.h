#pragma once
// The interface components on each scene object, kept while they are enabled and active, so
// that layout, raycasts and drawing find them with one lookup per element instead of
// type tests over every component (across shared libraries those compare type names).

#include <unordered_map>
#include <vector>

#include "engine/core/SceneObject.h"

namespace peekaro::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class ScrollRect;

struct UiParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<ScrollRect*> scrolls;
    std::vector<LayoutGroup*> layouts;
    int masks = 0;
    Canvas* canvas = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;

    bool empty() const {
        return graphics.empty() && groups.empty() && scrolls.empty() && layouts.empty() &&
               masks == 0 && !canvas && !fitter && !element;
    }

    // The parts of `o` in the current engine; null when it has none enabled.
    static const UiParts* Of(const SceneObject* o);

    // Called from the components' OnEnable / OnDisable.
    static void Add(Graphic* c);
    static void Remove(Graphic* c);
    static void Add(CanvasGroup* c);
    static void Remove(CanvasGroup* c);
    static void Add(ScrollRect* c);
    static void Remove(ScrollRect* c);
    static void Add(LayoutGroup* c);
    static void Remove(LayoutGroup* c);
    static void Add(RectMask2D* c);
    static void Remove(RectMask2D* c);
    static void Add(Canvas* c);
    static void Remove(Canvas* c);
    static void Add(ContentSizeFitter* c);
    static void Remove(ContentSizeFitter* c);
    static void Add(LayoutElement* c);
    static void Remove(LayoutElement* c);
};

using UiPartsMap = std::unordered_map<const SceneObject*, UiParts>;

}  // namespace peekaro::ui
