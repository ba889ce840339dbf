/*
 * Works out where a pointing element belongs on screen and moves it there. Place asks
 * TargetScreenRect for the target's rectangle, sets the element against one side of it, clamps the
 * result and converts it back to an anchored position. The work is done in screen pixels with y
 * upwards, so that targets in the world and on a canvas are handled alike. With nothing to point
 * at, the element stays where it was.
 */
#include "game/tutorial/TutorialPointer.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"

namespace peekaro {

namespace {

// The highlight ring's size against its object: the hand points at the ring's edge.
constexpr float kRingScale = 1.5f;

std::optional<Rect> ElementRect(const Transform* t, bool atRestScale) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt || !rt->sceneObject()->activeInHierarchy()) return std::nullopt;
    Rect r = ui::RectTransformUtility::GetScreenRect(rt);
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    const Vec3 s = rt->localScale();
    // Divides out the element's own scale about its centre, so a pulsing button gives a steady
    // rectangle. A button drawn 120 wide at scale 1.2 and centred on 500 becomes 100 wide,
    // starting at 450.
    if (atRestScale && s.x > 0 && s.y > 0) {
        const Vec2 c = r.center();
        r.width /= s.x;
        r.height /= s.y;
        r.x = c.x - r.width / 2;
        r.y = c.y - r.height / 2;
    }
    return r;
}

std::optional<Rect> ObjectRect(const DetectableObject* d) {
    Camera* cam = Camera::main();
    if (!d || !cam || !d->sceneObject()->activeInHierarchy()) return std::nullopt;
    Rect world{d->transform()->position().x, d->transform()->position().y, 0, 0};
    if (auto* r = d->GetComponent<SpriteRenderer>(); r && r->sprite.texture) world = r->bounds();
    const Vec2 c = world.center();
    // A square on the longer side, to match the ring: bounds of 2 by 1 give a half side of 2 * 1.5
    // / 2 = 1.5, so 3 by 3. Without a sprite the size is 0 and the target is the object's
    // position.
    const float half = std::max(world.width, world.height) * kRingScale / 2;
    const Vec3 a = cam->WorldToScreenPoint(Vec3(c.x - half, c.y - half, 0));
    const Vec3 b = cam->WorldToScreenPoint(Vec3(c.x + half, c.y + half, 0));
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

std::optional<Rect> TutorialPointer::TargetScreenRect() const {
    // Handled before the interface is looked up, so the click lesson's pointer works without a
    // PeekaroUIManager.
    if (target == TutorialPointerTarget::LessonObject) {
        PeekaroOneTimeTutorial* t =
            tutorial ? tutorial.get() : PeekaroOneTimeTutorial::Instance.get();
        return t ? ObjectRect(t->currentDetectableObject.get()) : std::nullopt;
    }
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (!ui) return std::nullopt;
    switch (target) {
        case TutorialPointerTarget::MagnifierButton:
            return ui->searchPowerBtn ? ElementRect(ui->searchPowerBtn->transform(), true)
                                      : std::nullopt;
        case TutorialPointerTarget::CompassButton:
            return ui->navigatePowerBtn ? ElementRect(ui->navigatePowerBtn->transform(), true)
                                        : std::nullopt;
        case TutorialPointerTarget::ItemListEntry:
            // A first entry that is missing, hidden or without size falls through to the list as a
            // whole.
            if (!ui->scrollViewItemsList.empty() && ui->scrollViewItemsList.front())
                if (auto entry = ElementRect(ui->scrollViewItemsList.front()->transform(), true))
                    return entry;
            [[fallthrough]];
        case TutorialPointerTarget::ItemList:
            return ui->scrollRect ? ElementRect(ui->scrollRect->transform(), false) : std::nullopt;
        default:
            return std::nullopt;
    }
}

void TutorialPointer::Place() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    auto* canvas = sceneObject()->GetComponentInParent<ui::Canvas>();
    const std::optional<Rect> at = TargetScreenRect();
    if (!rt || !canvas || !at) return;
    const float scale = canvas->scaleFactor();
    const Vec2 size = ui::RectTransformUtility::GetSize(rt) * scale;
    // Reference units become pixels here: at a scale factor of 1.5, a gap of 20 is 30 pixels.
    const float g = gap * scale;

    // The element's lower-left corner on screen, against the side of the target it is on.
    Vec2 corner;
    switch (side) {
        case TutorialPointerSide::Left:
            corner = {at->x - g - size.x, at->center().y - size.y / 2};
            break;
        case TutorialPointerSide::Above:
            corner = {at->center().x - size.x / 2, at->yMax() + g};
            break;
        case TutorialPointerSide::Below:
            corner = {at->center().x - size.x / 2, at->y - g - size.y};
            break;
    }

    const Vec2 screen = Input::screenSize();
    const float margin = kEdgeMargin * scale;
    float bottom = margin, top = screen.y - margin;
    if (stayBetweenBars) {
        top = screen.y - kTopBarReserve * scale;
        // An element that points at the list has to be able to sit next to it, so only the other
        // targets raise the bottom of the band above the list.
        if (target != TutorialPointerTarget::ItemList &&
            target != TutorialPointerTarget::ItemListEntry)
            if (PeekaroUIManager* ui = PeekaroUIManager::Instance.get(); ui && ui->scrollRect)
                if (auto list = ElementRect(ui->scrollRect->transform(), false))
                    bottom = list->yMax() + margin;
    }
    // std::clamp needs an upper bound that is not below the lower one. The inner max sees to that
    // when the element is wider than the screen, and its left edge then stays at the margin.
    corner.x = std::clamp(corner.x, margin, std::max(margin, screen.x - margin - size.x));
    // Too tall for the band: its top stays in view.
    corner.y = std::clamp(corner.y, bottom, std::max(bottom, top - size.y));

    // The pivot on the edge facing the target, so that a shrinking instruction goes towards it.
    const Vec2 pivot = side == TutorialPointerSide::Left    ? Vec2{1, 0.5f}
                       : side == TutorialPointerSide::Above ? Vec2{0.5f, 0}
                                                            : Vec2{0.5f, 1};
    // Set before the conversion because an anchored position refers to the pivot. For Left, a
    // corner at x 370 and a width of 200 put the pivot at 570, the edge nearest the target.
    rt->pivot = pivot;
    const Vec2 pivotOnScreen{corner.x + pivot.x * size.x, corner.y + pivot.y * size.y};
    if (auto anchored = ui::RectTransformUtility::ScreenPointToAnchoredPosition(rt, pivotOnScreen))
        rt->SetAnchoredPosition(*anchored);
}

}  // namespace peekaro
