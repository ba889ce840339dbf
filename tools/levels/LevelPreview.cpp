/*
 * Loads a level, sets its areas open or covered, adds a camera and an optional overlay to the
 * loaded scene, and saves what the headless renderer draws. RenderPreview works in a fixed order:
 * it validates the options, picks the world rectangle to show and the picture's size, fits the
 * camera to that rectangle, then draws outlines whose thickness depends on the camera. The
 * additions live only in the loaded copy of the level. Each failure sets the error text and
 * returns false before a picture size is reported.
 */
#include "LevelPreview.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "LevelCheck.h"
#include "backends/sdl/SdlVideo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"

namespace peekaro::levels {
namespace {

// Above the covers' clouds and locks.
constexpr int kOverlayOrder = 1000;
// Outline thickness in pixels of the finished picture; RenderPreview turns it into world units, so
// lines look equally thick at any zoom.
constexpr float kLinePixels = 4.0f;

// The rectangle sprite is placed at the centre of r and scaled to its width and height. Depth -9
// puts it just in front of the camera, which stands at -10, and ahead of the level's own things.
void DrawBar(Scene& scene, Transform* parent, Rect r, Color color) {
    SceneObject* o = scene.CreateObject("Overlay Line", parent);
    o->transform()->SetPosition({r.center().x, r.center().y, -9});
    o->transform()->SetLocalScale({r.width, r.height, 1});
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprites::Get("shape:rect");
    sprite->color = color;
    sprite->SetSortingLayerName("Overlay");
    sprite->sortingOrder = kOverlayOrder;
}

// The four bars lie inside r, so the outer edge of the outline is the exact edge of the collider
// or camera rectangle. They overlap at the corners, which does not show with opaque colours.
void DrawOutline(Scene& scene, Transform* parent, Rect r, Color color, float line) {
    DrawBar(scene, parent, {r.x, r.y, r.width, line}, color);
    DrawBar(scene, parent, {r.x, r.yMax() - line, r.width, line}, color);
    DrawBar(scene, parent, {r.x, r.y, line, r.height}, color);
    DrawBar(scene, parent, {r.xMax() - line, r.y, line, r.height}, color);
}

}  // namespace

// A 60 by 20 level gets a picture kReferenceHeight wide and a third of that high. The floor of 1
// keeps a very thin level from rounding to a side of zero pixels.
Vec2 WholeLevelPictureSize(const Rect& levelRect) {
    const float longer = kReferenceHeight;
    if (levelRect.height >= levelRect.width)
        return {std::max(1.0f, std::round(longer * levelRect.width / levelRect.height)), longer};
    return {longer, std::max(1.0f, std::round(longer * levelRect.height / levelRect.width))};
}

bool RenderPreview(const PreviewOptions& options, std::string& error, Vec2* pictureSize) {
    // No display is needed for the software renderer.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto loaded = LoadedLevel::Load(options.levelFile, error);
    if (!loaded) return false;
    PeekaroLevel* level = loaded->level();
    if (!level) {
        error = options.levelFile + ": no object has a PeekaroLevel component";
        return false;
    }
    const auto& areas = level->searchAreaList;
    if (areas.empty()) {
        error = options.levelFile + ": the level has no search area";
        return false;
    }
    // A negative area passes, as it asks for the whole level. The size is cast to int because in
    // an unsigned comparison -1 would become a huge number and be refused.
    if (options.area >= static_cast<int>(areas.size())) {
        error = options.levelFile + ": there is no area " + std::to_string(options.area) +
                " (the level has " + std::to_string(areas.size()) + ", from 0)";
        return false;
    }

    // Areas up to the one searched are open; the ones after it still show their covers.
    for (size_t a = 0; a < areas.size(); ++a) {
        // With area 1 of three, areas 0 and 1 are open and area 2 stays covered; a negative area
        // opens them all. Either reference may be null, as for a first area that has no cover.
        const bool open = options.area < 0 || static_cast<int>(a) <= options.area;
        if (areas[a].thingsToEnble) areas[a].thingsToEnble->SetActive(open);
        if (areas[a].thingsToDisable) areas[a].thingsToDisable->SetActive(!open);
    }

    Scene& scene = loaded->scene();
    Rect view;
    Vec2 size;
    if (options.area < 0) {
        view = LevelRect(*level);
        size = WholeLevelPictureSize(view);
    } else {
        const auto& b = areas[size_t(options.area)].searchAreaBoundary;
        const float widest = WidestZoomForArea(size_t(options.area));
        // Zero is allowed and stands for the widest zoom; a larger half height than the widest
        // would show more than a player can see.
        if (options.zoom < 0 || options.zoom > widest) {
            error = fmt::format("{}: area {} may be seen at zooms up to {}, not {}",
                                options.levelFile, options.area, widest, options.zoom);
            return false;
        }
        const float half = options.zoom > 0 ? options.zoom : widest;
        const float aspect = kReferenceWidth / kReferenceHeight;
        // The view the camera may take that best centres the area's own objects (its
        // rectangle may also reach back over the areas opened before it).
        Vec2 centre{(b.cameraLimitMinXOffset + b.cameraLimitMaxXOffset) / 2,
                    (b.cameraLimitMinYOffset + b.cameraLimitMaxYOffset) / 2};
        // The bounds start inside out, so x0 <= x1 holds later only if at least one object was
        // found. Without one, the centre stays in the middle of the camera rectangle.
        float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
        for (const auto& ref : areas[size_t(options.area)].detectableObjectsList)
            if (const DetectableObject* d = ref.get()) {
                const Vec3 p = d->transform()->position();
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        // Keeps the view inside lo..hi: with lo -10, hi 30 and halfView 8, a wanted 28 becomes 22
        // and the view ends at 30. A range narrower than the view is centred instead, which also
        // keeps the lower bound given to std::clamp from exceeding the upper one.
        const auto clampAxis = [](float want, float lo, float hi, float halfView) {
            if (hi - lo <= 2 * halfView) return (lo + hi) / 2;
            return std::clamp(want, lo + halfView, hi - halfView);
        };
        if (x0 <= x1) {
            centre.x = clampAxis((x0 + x1) / 2, b.cameraLimitMinXOffset, b.cameraLimitMaxXOffset,
                                 half * aspect);
            centre.y =
                clampAxis((y0 + y1) / 2, b.cameraLimitMinYOffset, b.cameraLimitMaxYOffset, half);
        }
        view = {centre.x - half * aspect, centre.y - half, 2 * half * aspect, 2 * half};
        size = {kReferenceWidth, kReferenceHeight};
    }
    // Written as a negation so that a NaN size is refused as well as a zero or negative one.
    if (!(view.width > 0 && view.height > 0)) {
        error = options.levelFile + ": the areas' camera rectangles are empty";
        return false;
    }

    SceneObject* cameraObject = scene.CreateObject("Preview Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition({view.center().x, view.center().y, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetAspect(size.x / size.y);
    // The orthographic size is half the view's height. Taking the larger of the two needs keeps
    // the whole view in the picture even when rounding the picture's size has shifted its aspect a
    // little.
    camera->orthographicSize = std::max(view.height / 2, view.width / 2 / camera->aspect());
    camera->backgroundColor = Color::FromRgba8(38, 52, 74);

    if (options.overlay) {
        // Pixels times world units per pixel: with a half height of 10 and a picture 1000 pixels
        // high, 4 * 20 / 1000 gives 0.08. The camera's size must therefore be final by now.
        const float line = kLinePixels * 2 * camera->orthographicSize / size.y;
        Transform* root = scene.CreateObject("Preview Overlay")->transform();
        // Areas that are still covered are outlined too, since the overlay is drawn above their
        // covers.
        for (const auto& area : areas) {
            const auto& b = area.searchAreaBoundary;
            DrawOutline(scene, root,
                        {b.cameraLimitMinXOffset, b.cameraLimitMinYOffset,
                         b.cameraLimitMaxXOffset - b.cameraLimitMinXOffset,
                         b.cameraLimitMaxYOffset - b.cameraLimitMinYOffset},
                        kCameraRectOverlay, line);
            for (const auto& ref : area.detectableObjectsList) {
                const DetectableObject* d = ref.get();
                // A null reference or an object without a box collider has no outline to draw and
                // is skipped.
                const BoxCollider2D* box = d ? d->GetComponent<BoxCollider2D>() : nullptr;
                if (!box) continue;
                DrawOutline(scene, root, ColliderRect(*box),
                            d->IsCoin() ? kCoinOverlay : kFindableOverlay, line);
            }
        }
    }

    auto video = SdlVideo::CreateHeadless(static_cast<int>(size.x), static_cast<int>(size.y));
    if (!video) {
        error = "the software renderer could not start";
        return false;
    }
    if (!video->SaveScreenshot(options.output, error)) return false;
    // Written only after the picture has been saved, so a caller's value is untouched on failure.
    if (pictureSize) *pictureSize = size;
    return true;
}

}  // namespace peekaro::levels
