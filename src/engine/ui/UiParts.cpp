/*
 * Keeps the per-object register of enabled interface components, stored in the event system's
 * parts map. Each Add finds or creates the object's entry and each Remove goes through Leave,
 * which erases the entry once it is empty. Kinds that may occur several times are lists, masks are
 * just counted, and the rest have a single slot.
 */
#include "engine/ui/UiParts.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace peekaro::ui {

namespace {

// Indexing the map creates an empty entry for an object that has none yet.
UiParts& PartsFor(Component* c) {
    return EventSystem::Current().parts()[c->sceneObject()];
}

// Leaves the parts of c's object, dropping the entry once nothing is left.
template <class F>
void Leave(Component* c, F&& change) {
    // Without an event system there is no map to clean, so removal does nothing.
    EventSystem* es = EventSystem::CurrentIfExists();
    if (!es) return;
    auto& map = es->parts();
    auto it = map.find(c->sceneObject());
    if (it == map.end()) return;
    change(it->second);
    // Erasing makes Of return null for this object again; pointers that Of gave out for it earlier
    // are no longer valid.
    if (it->second.empty()) map.erase(it);
}

template <class T>
void AddTo(std::vector<T*>& list, T* c) {
    // Adding the same component twice leaves one entry.
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}
template <class T>
void RemoveFrom(std::vector<T*>& list, T* c) {
    std::erase(list, c);
}

}  // namespace

const UiParts* UiParts::Of(const SceneObject* o) {
    EventSystem* es = EventSystem::CurrentIfExists();
    if (!es) return nullptr;
    auto& map = es->parts();
    auto it = map.find(o);
    return it == map.end() ? nullptr : &it->second;
}

void UiParts::Add(Graphic* c) {
    AddTo(PartsFor(c).graphics, c);
}
void UiParts::Remove(Graphic* c) {
    Leave(c, [c](UiParts& p) { RemoveFrom(p.graphics, c); });
}
void UiParts::Add(CanvasGroup* c) {
    AddTo(PartsFor(c).groups, c);
}
void UiParts::Remove(CanvasGroup* c) {
    Leave(c, [c](UiParts& p) { RemoveFrom(p.groups, c); });
}
void UiParts::Add(ScrollRect* c) {
    AddTo(PartsFor(c).scrolls, c);
}
void UiParts::Remove(ScrollRect* c) {
    Leave(c, [c](UiParts& p) { RemoveFrom(p.scrolls, c); });
}
void UiParts::Add(LayoutGroup* c) {
    AddTo(PartsFor(c).layouts, c);
}
void UiParts::Remove(LayoutGroup* c) {
    Leave(c, [c](UiParts& p) { RemoveFrom(p.layouts, c); });
}
void UiParts::Add(RectMask2D* c) {
    // Only the number of masks is kept, so each Add needs exactly one Remove.
    ++PartsFor(c).masks;
}
void UiParts::Remove(RectMask2D* c) {
    Leave(c, [](UiParts& p) { p.masks = std::max(0, p.masks - 1); });
}
void UiParts::Add(Canvas* c) {
    PartsFor(c).canvas = c;
}
void UiParts::Remove(Canvas* c) {
    Leave(c, [c](UiParts& p) {
        // The slot holds the latest canvas added. Clearing it only for its holder means that after
        // adding A and then B, removing A leaves B in place.
        if (p.canvas == c) p.canvas = nullptr;
    });
}
void UiParts::Add(ContentSizeFitter* c) {
    PartsFor(c).fitter = c;
}
void UiParts::Remove(ContentSizeFitter* c) {
    Leave(c, [c](UiParts& p) {
        if (p.fitter == c) p.fitter = nullptr;
    });
}
void UiParts::Add(LayoutElement* c) {
    PartsFor(c).element = c;
}
void UiParts::Remove(LayoutElement* c) {
    Leave(c, [c](UiParts& p) {
        if (p.element == c) p.element = nullptr;
    });
}

}  // namespace peekaro::ui
