/*
 * Turns the enabled cameras, sprites, masks and overlays into one frame on the device. The hook
 * installed by Get calls RenderFrame, which runs BuildCameraPass for each camera and then the
 * overlays, all through one shared queue. The queue is flushed after each of them, so DrawOrder
 * sorts only within one camera or one overlay and later ones paint on top. BuildCameraPass gathers
 * mask outlines, culls the renderers and passes the rest to SubmitRenderer, which cuts, slices or
 * draws a plain quad. The components come from the global RenderRegistry rather than from the
 * engine's system.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaskGeometry.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "private/RenderRegistry.h"

namespace peekaro {

namespace {

// World units to screen pixels, with the view's bottom-left corner at 0, 0. With view.x = -2 and
// ppu = 100, world x 0.5 lands on pixel 250.
struct ScreenMapping {
    Rect view;
    float ppu;
    Vec2 operator()(Vec2 w) const { return {(w.x - view.x) * ppu, (w.y - view.y) * ppu}; }
};

// Layer 3 tests bit 3 of the mask. The & 31 keeps the shift below the width of the mask, beyond
// which it would be undefined; layer 33 therefore tests bit 1.
bool LayerVisible(uint32_t mask, const SceneObject* o) {
    return (mask >> (static_cast<unsigned>(o->layer) & 31u)) & 1u;
}

// The sprite's rectangle in its renderer's local units and the texture coordinates of its
// corners, flips applied.
struct LocalQuad {
    Rect rect;
    float u0, v0, u1, v1;  // u0/v0 belong to the rect's left/bottom edges
};

// The pivot is a fraction of the size and sits at the local origin: a 2 x 1 sprite with pivot 0.5,
// 0.5 gets the rect {-1, -0.5, 2, 1}.
LocalQuad LocalQuadOf(const SpriteRenderer& r) {
    const Sprite& s = r.sprite;
    Vec2 sz = r.drawMode == SpriteDrawMode::Sliced ? r.size : s.size();
    LocalQuad q{{-s.pivot.x * sz.x, -s.pivot.y * sz.y, sz.x, sz.y}, s.u0(), s.v1(), s.u1(), s.v0()};
    // A flip swaps only texture coordinates. The rect stays in place, so the picture mirrors
    // within it even when the pivot is off centre.
    if (r.flipX) std::swap(q.u0, q.u1);
    if (r.flipY) std::swap(q.v0, q.v1);
    return q;
}

// Solid sprites draw as plain colour.
std::shared_ptr<Texture> TextureOf(const Sprite& s) {
    return s.solid ? nullptr : s.texture;
}

// Interpolates linearly between the edges: with x from -1 to 1, local x 0 gives the middle of u0
// and u1. A rect without width or height takes its left or bottom coordinate instead of dividing
// by zero.
Vec2 UvAt(const LocalQuad& q, Vec2 local) {
    float tx = q.rect.width != 0 ? (local.x - q.rect.x) / q.rect.width : 0;
    float ty = q.rect.height != 0 ? (local.y - q.rect.y) / q.rect.height : 0;
    return {q.u0 + (q.u1 - q.u0) * tx, q.v0 + (q.v1 - q.v0) * ty};
}

// Texture coordinates come from the local position before the transform, so a piece cut by a mask
// shows the same part of the picture as the uncut sprite.
void SubmitLocalTriangles(RenderQueue& queue, const SpriteRenderer& r, const LocalQuad& q,
                          const ScreenMapping& map, const std::vector<Vec2>& local,
                          const std::vector<int>& indices, DrawOrder order) {
    std::vector<Vertex> verts;
    verts.reserve(local.size());
    const Transform* t = r.transform();
    for (Vec2 p : local)
        verts.push_back({map(t->TransformPoint(Vec3(p)).xy()), r.color, UvAt(q, p)});
    queue.SubmitTriangles(TextureOf(r.sprite), verts, indices, order);
}

// Tries the routes in order: cut by masks, hidden, nine slices, plain quad. Each of the first
// three returns, so a renderer takes one route only.
void SubmitRenderer(RenderQueue& queue, const SpriteRenderer& r, const ScreenMapping& map,
                    const std::vector<std::vector<Vec2>>& maskOutlines, DrawOrder order) {
    const LocalQuad q = LocalQuadOf(r);
    const Rect& lr = q.rect;
    const Transform* t = r.transform();

    // An overlay goes this way with no mask in view too, to be cut down to the view.
    if (r.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask ||
        (r.maskInteraction != SpriteMaskInteraction::None && !maskOutlines.empty())) {
        // The outlines are brought into the sprite's local space, where its rectangle is
        // axis-aligned even if the sprite is rotated.
        std::vector<std::vector<Vec2>> holes;
        for (const auto& world : maskOutlines) {
            std::vector<Vec2> local;
            local.reserve(world.size());
            for (Vec2 p : world) local.push_back(t->InverseTransformPoint(Vec3(p)).xy());
            holes.push_back(std::move(local));
        }
        if (r.maskInteraction == SpriteMaskInteraction::VisibleOutsideMask) {
            // Only the part in view: overlays are often far larger than the screen, and
            // huge off-screen triangles are slow (and unreliable) in the software renderer.
            Rect part = lr;
            {
                const Rect& v = map.view;
                const Vec2 corners[4] = {
                    {v.x, v.y}, {v.xMax(), v.y}, {v.xMax(), v.yMax()}, {v.x, v.yMax()}};
                // Box around the view's corners in local space. The starting values are inside
                // out, so the first corner replaces them all. For a rotated sprite the view is
                // tilted here and the box takes in more than the view.
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (Vec2 c : corners) {
                    Vec2 l = t->InverseTransformPoint(Vec3(c)).xy();
                    x0 = std::min(x0, l.x), y0 = std::min(y0, l.y);
                    x1 = std::max(x1, l.x), y1 = std::max(y1, l.y);
                }
                const float ax = std::max(lr.x, x0), ay = std::max(lr.y, y0);
                const float bx = std::min(lr.xMax(), x1), by = std::min(lr.yMax(), y1);
                // Sprite and view do not overlap, so there is nothing to cut.
                if (bx <= ax || by <= ay) return;
                part = {ax, ay, bx - ax, by - ay};
            }
            MaskTriangles tri = RectMinusHoles(part, holes);
            SubmitLocalTriangles(queue, r, q, map, tri.vertices, tri.indices, order);
        } else {
            const std::vector<Vec2> rectPoly = {
                {lr.x, lr.y}, {lr.xMax(), lr.y}, {lr.xMax(), lr.yMax()}, {lr.x, lr.yMax()}};
            for (auto& hole : holes) {
                // Shoelace sum, twice the signed area. (0,0), (0,1), (1,1) gives -1, which means
                // clockwise, and is reversed so that ClipConvex gets a counter-clockwise outline.
                // A mirrored transform can turn the order round too.
                float area = 0;
                for (size_t i = 0; i < hole.size(); ++i) {
                    Vec2 a = hole[i], b = hole[(i + 1) % hole.size()];
                    area += a.x * b.y - a.y * b.x;
                }
                if (area < 0) std::reverse(hole.begin(), hole.end());
                std::vector<Vec2> inside = ClipConvex(rectPoly, hole);
                std::vector<int> idx;
                // Fan around point 0, which needs a convex result: 5 points give (0,1,2), (0,2,3),
                // (0,3,4). Fewer than 3 points leave idx empty and nothing is submitted.
                for (int i = 1; i + 1 < static_cast<int>(inside.size()); ++i)
                    idx.insert(idx.end(), {0, i, i + 1});
                if (!idx.empty()) SubmitLocalTriangles(queue, r, q, map, inside, idx, order);
            }
        }
        return;
    }
    if (r.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) return;  // no mask: hidden

    const SpriteBorder& b = r.sprite.border;
    if (r.drawMode == SpriteDrawMode::Sliced && !b.IsZero()) {
        // Nine slices in local units; the border keeps its size in world units.
        const float ppu = r.sprite.pixelsPerUnit;
        // Texture pixels to units: a 20 pixel border at 100 pixels per unit is 0.2.
        float l = b.left / ppu, rt = b.right / ppu, bt = b.bottom / ppu, tp = b.top / ppu;
        if (l + rt > lr.width) {
            float k = lr.width / (l + rt);
            l *= k, rt *= k;
        }
        if (bt + tp > lr.height) {
            float k = lr.height / (bt + tp);
            bt *= k, tp *= k;
        }
        const Sprite& sp = r.sprite;
        const float tw = static_cast<float>(sp.texture->width());
        const float th = static_cast<float>(sp.texture->height());
        // Left to right and bottom to top, matching xs and ys. They use the full border, so
        // corners shrunk above still show all of their picture.
        float us[4] = {sp.u0(), sp.u0() + b.left / tw, sp.u1() - b.right / tw, sp.u1()};
        float vs[4] = {sp.v1(), sp.v1() - b.bottom / th, sp.v0() + b.top / th, sp.v0()};
        // A flipped slice shows the opposite border on this side, at that border's width.
        if (r.flipX) {
            // Has to come before xs is built, which reads the swapped widths.
            std::reverse(us, us + 4);
            std::swap(l, rt);
        }
        if (r.flipY) {
            std::reverse(vs, vs + 4);
            std::swap(bt, tp);
        }
        const float xs[4] = {lr.x, lr.x + l, lr.xMax() - rt, lr.xMax()};
        const float ys[4] = {lr.y, lr.y + bt, lr.yMax() - tp, lr.yMax()};
        std::vector<Vertex> verts;
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                verts.push_back(
                    {map(t->TransformPoint(Vec3(xs[i], ys[j], 0)).xy()), r.color, {us[i], vs[j]}});
        std::vector<int> idx;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Rows hold 4 vertices, so a + 4 is the one above a and a + 5 the one above and to
                // the right.
                int a = j * 4 + i;
                idx.insert(idx.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        queue.SubmitTriangles(TextureOf(r.sprite), verts, idx, order);
        return;
    }
    Vec2 corners[4];
    r.WorldCorners(corners);
    for (Vec2& c : corners) c = map(c);
    // Paired with the corners by index: bottom-left, bottom-right, top-right, top-left.
    const Vec2 uvs[4] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u1, q.v1}, {q.u0, q.v1}};
    queue.SubmitQuad(TextureOf(r.sprite), corners, uvs, r.color, order);
}

}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// hook_ stays 0 until the first call, which keeps the hook from being added twice. The hook holds
// a reference to the system, so it must not run after the system is gone.
RenderSystem& RenderSystem::Get() {
    Engine& engine = Engine::Current();
    RenderSystem& rs = engine.System<RenderSystem>();
    if (rs.hook_ == 0) {
        rs.hook_ = engine.AddFrameHook(FramePhase::Render, [&rs] {
            // Both are read anew each frame, so a device set or a switch changed after hooking
            // takes effect.
            if (rs.drawEveryFrame_ && rs.device_) rs.RenderFrame();
        });
    }
    return rs;
}

// Null without a current engine. Unlike Get, it installs no frame hook.
RenderSystem* RenderSystem::GetIfExists() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<RenderSystem>() : nullptr;
}

// Takes over the device's output size at once. Passing null keeps the last size for code that
// still does layout.
void RenderSystem::SetDevice(RenderDevice* device) {
    device_ = device;
    if (device_)
        SetScreenSize({static_cast<float>(device_->outputWidth()),
                       static_cast<float>(device_->outputHeight())});
}

void RenderSystem::SetScreenSize(Vec2 pixels) {
    // A size with a zero or negative side is ignored and the previous one stays, so the screen
    // size is always positive.
    if (pixels.x > 0 && pixels.y > 0) screenSize_ = pixels;
}

// Ids start at 1, so 0 can stand for "no overlay". The stable sort keeps overlays of equal order
// in the order they were added.
ListenerId RenderSystem::AddOverlay(int order, OverlayFn fn) {
    ListenerId id = ++nextOverlay_;
    overlays_.push_back({id, order, std::move(fn)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(ListenerId id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

// Goes to the global list, so it works without an engine; adding the same drawer twice has no
// effect.
void RenderSystem::RegisterWorldDrawer(WorldDrawer* d) {
    RenderRegistry::Get().drawers.Add(d);
}
void RenderSystem::UnregisterWorldDrawer(WorldDrawer* d) {
    RenderRegistry::Get().drawers.Remove(d);
}

// Adds to stats_ without resetting it, so several cameras sum up in one frame. Returns sprites
// only; what world drawers report goes to particlesDrawn.
int RenderSystem::BuildCameraPass(const Camera& camera, RenderQueue& queue) {
    const ScreenMapping map{camera.ViewRect(), camera.PixelsPerUnit()};
    const int64_t frame = renderedFrames_;
    auto& reg = RenderRegistry::Get();

    std::vector<std::vector<Vec2>> masks;
    for (SpriteMask* m : reg.masks.items())
        if (m->isActiveAndEnabled() && LayerVisible(camera.cullingMask, m->sceneObject()))
            masks.push_back(m->WorldOutline());

    // Sorts a copy and leaves the registry as it is. For equal layer, order and depth the queue
    // falls back to submission order, so submitting by creation order keeps ties steady when a
    // component is disabled and enabled again.
    std::vector<SpriteRenderer*> renderers = reg.renderers.items();
    std::sort(renderers.begin(), renderers.end(), [](SpriteRenderer* a, SpriteRenderer* b) {
        return a->creationOrder() < b->creationOrder();
    });
    int drawn = 0;
    for (SpriteRenderer* r : renderers) {
        // Set before the tests, so skipped and culled renderers get this frame's mark too;
        // MarkDrawn below is reached only by those that pass.
        r->SetFrameMark(frame);
        if (!r->isActiveAndEnabled() || !r->sprite.valid() || r->color.a <= 0) continue;
        if (!LayerVisible(camera.cullingMask, r->sceneObject())) continue;
        if (!r->bounds().Overlaps(map.view)) {
            ++stats_.spritesCulled;
            continue;
        }
        // With equal layer and order, a larger z is drawn first and ends up behind.
        DrawOrder order{r->sortingLayerID(), r->sortingOrder, r->transform()->position().z};
        SubmitRenderer(queue, *r, map, masks, order);
        r->MarkDrawn(frame);
        ++drawn;
    }
    stats_.spritesDrawn += drawn;
    // Drawers submit into the same queue before it is flushed, so their items sort among the
    // sprites by DrawOrder.
    for (WorldDrawer* d : reg.drawers.items()) stats_.particlesDrawn += d->DrawWorld(camera, queue);
    return drawn;
}

void RenderSystem::RenderFrame() {
    if (!device_) return;
    stats_ = {};
    // Counted up before the passes, because BuildCameraPass reads it as the frame number; the
    // first frame is 1.
    ++renderedFrames_;
    const Vec2 size{static_cast<float>(device_->outputWidth()),
                    static_cast<float>(device_->outputHeight())};
    // Done before the cameras are used, since they read the screen size; a resized output takes
    // effect in this very frame.
    SetScreenSize(size);
    queue_.SetScreenSize(size);
    std::vector<Camera*> cameras = Camera::allCameras();
    // Without a camera the frame starts black and the overlays still draw.
    device_->BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->backgroundColor);
    bool first = true;
    for (Camera* cam : cameras) {
        // The first camera's background was already laid down by BeginFrame. A later one without
        // clearBackground draws over the picture so far.
        if (!first && cam->clearBackground)
            device_->FillRect({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)},
                              cam->backgroundColor);
        first = false;
        BuildCameraPass(*cam, queue_);
        queue_.Flush(*device_);
        ++stats_.cameras;
    }
    // Overlays may add or remove overlays while drawing; walk a copy.
    std::vector<Overlay> overlays = overlays_;
    // Because of the copy, an overlay removed by an earlier one still draws in this frame, and an
    // added one starts with the next.
    for (const Overlay& o : overlays) {
        o.fn(queue_);
        queue_.Flush(*device_);
    }
    stats_.geometryCalls = device_->geometryCalls();
    device_->EndFrame();
}

}  // namespace peekaro
