/*
 * Collects triangles into flat vertex and index arrays, then sorts them and merges them into as
 * few device calls as the draw order allows. The quad, rectangle and sprite helpers all end in
 * SubmitTriangles, which stamps each item with the clip in force and a sequence number.
 * BuildBatches only reads the queue, while Flush draws the batches and then empties everything,
 * pushed clips included. Positions keep y up until BuildBatches flips them, so the screen size has
 * to be right by then rather than at submission.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

namespace peekaro {

namespace {

// Clips compare by index, not by rectangle: pushing the same rectangle twice still starts a new
// batch.
bool SameBatch(const std::shared_ptr<Texture>& a, int clipA, const std::shared_ptr<Texture>& b,
               int clipB) {
    return a == b && clipA == clipB;
}

}  // namespace

// Stores the rectangle already cut by its parent, so the top of the stack alone is the full clip.
// {50, 50, 100, 100} pushed inside {0, 0, 100, 100} is kept as {50, 50, 50, 50}.
void RenderQueue::PushClip(const Rect& r) {
    Rect c = r;
    if (!clipStack_.empty()) {
        const Rect& p = clips_[clipStack_.back()];
        float x0 = std::max(c.x, p.x), y0 = std::max(c.y, p.y);
        float x1 = std::min(c.xMax(), p.xMax()), y1 = std::min(c.yMax(), p.yMax());
        // Disjoint rectangles give zero size instead of a negative one; SubmitTriangles then drops
        // whatever is submitted under them.
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Entries stay in clips_ after PopClip, because submitted items refer to them by index until
    // the queue is cleared.
    clips_.push_back(c);
    clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

// A pop without a matching push is ignored.
void RenderQueue::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

std::optional<Rect> RenderQueue::currentClip() const {
    if (clipStack_.empty()) return std::nullopt;
    return clips_[clipStack_.back()];
}

void RenderQueue::SubmitTriangles(const std::shared_ptr<Texture>& texture,
                                  std::span<const Vertex> vertices, std::span<const int> indices,
                                  DrawOrder order) {
    if (vertices.empty() || indices.size() < 3) return;
    int clip = clipStack_.empty() ? -1 : clipStack_.back();
    // An empty clip hides everything, so the item is not stored and size() does not count it.
    if (clip >= 0 && (clips_[clip].width <= 0 || clips_[clip].height <= 0)) return;
    // The offsets are the array sizes before the inserts below, so the item must be built first.
    // Leftover indices that make no whole triangle are cut off: 7 become 6. Indices stay relative
    // to the item's own first vertex.
    Item item{texture,
              order,
              nextSequence_++,
              clip,
              static_cast<uint32_t>(vertices_.size()),
              static_cast<uint32_t>(vertices.size()),
              static_cast<uint32_t>(indices_.size()),
              static_cast<uint32_t>(indices.size() - indices.size() % 3)};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.begin() + item.indexCount);
    items_.push_back(std::move(item));
}

void RenderQueue::SubmitQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4],
                             const Vec2 uvs[4], Color color, DrawOrder order) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SubmitTriangles(texture, v, kIdx, order);
}

void RenderQueue::SubmitRect(const Rect& r, Color color, DrawOrder order) {
    const Vec2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vec2 uv[4] = {};
    SubmitQuad(nullptr, c, uv, color, order);
}

void RenderQueue::SubmitSprite(const Sprite& sprite, const Rect& r, Color color, DrawOrder order,
                               bool sliced, float borderScale) {
    if (!sprite.valid() || sprite.solid) {
        SubmitRect(r, color, order);
        return;
    }
    const float u0 = sprite.u0(), u1 = sprite.u1(), v0 = sprite.v0(), v1 = sprite.v1();
    if (!sliced || sprite.border.IsZero()) {
        const Vec2 c[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        // v grows downwards in the image while y grows upwards here, so the bottom corners take
        // v1.
        const Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        SubmitQuad(sprite.texture, c, uv, color, order);
        return;
    }
    // Nine slices: corners keep their size (shrunk together when the rect is too small).
    const SpriteBorder& b = sprite.border;
    float l = b.left * borderScale, rt = b.right * borderScale;
    float bt = b.bottom * borderScale, tp = b.top * borderScale;
    if (l + rt > r.width && l + rt > 0) {
        // Both borders shrink by one factor: 30 and 10 in a width of 20 give k = 0.5, so 15 and 5,
        // and the middle column has no width.
        float k = r.width / (l + rt);
        l *= k, rt *= k;
    }
    if (bt + tp > r.height && bt + tp > 0) {
        float k = r.height / (bt + tp);
        bt *= k, tp *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.y, r.y + bt, r.yMax() - tp, r.yMax()};
    const float tw = static_cast<float>(sprite.texture->width());
    const float th = static_cast<float>(sprite.texture->height());
    // These use the unscaled border, so a shrunk or scaled corner still shows its whole picture.
    const float us[4] = {u0, u0 + b.left / tw, u1 - b.right / tw, u1};
    const float vs[4] = {v1, v1 - b.bottom / th, v0 + b.top / th, v0};  // bottom to top
    Vertex verts[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) verts[j * 4 + i] = {{xs[i], ys[j]}, color, {us[i], vs[j]}};
    // 9 cells of 2 triangles with 3 indices each.
    int idx[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int a = j * 4 + i, bb = a + 1, c = a + 5, d = a + 4;
            for (int k : {a, bb, c, a, c, d}) idx[n++] = k;
        }
    SubmitTriangles(sprite.texture, verts, idx, order);
}

// Flips to a top-left origin and rounds outwards, so partly covered pixels stay in. On a screen
// 100 high, a clip from y 10.5 to 30.5 becomes top 69, bottom 90, height 21.
std::optional<PixelRect> RenderQueue::DeviceClip(int clipIndex) const {
    if (clipIndex < 0) return std::nullopt;
    const Rect& c = clips_[clipIndex];
    int x0 = static_cast<int>(std::floor(c.x)), x1 = static_cast<int>(std::ceil(c.xMax()));
    int top = static_cast<int>(std::floor(screenSize_.y - c.yMax()));
    int bottom = static_cast<int>(std::ceil(screenSize_.y - c.y));
    return PixelRect{x0, top, x1 - x0, bottom - top};
}

std::vector<RenderQueue::Batch> RenderQueue::BuildBatches() const {
    std::vector<const Item*> order;
    order.reserve(items_.size());
    for (const Item& it : items_) order.push_back(&it);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) {
        if (a->order.layer != b->order.layer) return a->order.layer < b->order.layer;
        if (a->order.order != b->order.order) return a->order.order < b->order.order;
        if (a->order.depth != b->order.depth) return a->order.depth > b->order.depth;
        return a->sequence < b->sequence;
    });
    std::vector<Batch> batches;
    const float h = screenSize_.y;
    for (const Item* it : order) {
        // Only the latest batch can take the item. Textures in the order A, B, A make three
        // batches, since joining the two A's would change what covers what.
        if (batches.empty() || !batching_ ||
            !SameBatch(batches.back().texture, batches.back().clipIndex, it->texture,
                       it->clipIndex)) {
            batches.push_back({it->texture, it->clipIndex, {}, {}});
        }
        Batch& b = batches.back();
        // Moves the item's indices behind the vertices already in the batch: after one quad, the
        // next quad's 0..3 become 4..7.
        const int base = static_cast<int>(b.vertices.size());
        for (uint32_t i = 0; i < it->vertexCount; ++i) {
            const Vertex& v = vertices_[it->firstVertex + i];
            b.vertices.push_back(
                {v.position.x, h - v.position.y, Rgba8::From(v.color), v.uv.x, v.uv.y});
        }
        for (uint32_t i = 0; i < it->indexCount; ++i) {
            int k = indices_[it->firstIndex + i];
            // A bad index falls back to the item's first vertex, so it cannot reach another item's
            // vertices.
            if (k < 0 || static_cast<uint32_t>(k) >= it->vertexCount) k = 0;
            b.indices.push_back(base + k);
        }
    }
    return batches;
}

int RenderQueue::Flush(RenderDevice& device) {
    auto batches = BuildBatches();
    std::optional<PixelRect> current;
    // Forces a SetClip for the first batch even when it has no clip, because `current` starts out
    // equal to "no clip".
    bool clipSet = false;
    for (const Batch& b : batches) {
        auto clip = DeviceClip(b.clipIndex);
        if (!clipSet || clip != current) {
            device.SetClip(clip);
            current = clip;
            clipSet = true;
        }
        device.DrawGeometry(b.texture, b.vertices, b.indices);
    }
    // Leaves the device unclipped, so that a later background fill is not cut.
    if (current) device.SetClip(std::nullopt);
    Clear();
    return static_cast<int>(batches.size());
}

// Items hold indices into the other arrays, so all of them are emptied together. Screen size and
// the batching switch stay.
void RenderQueue::Clear() {
    items_.clear();
    vertices_.clear();
    indices_.clear();
    clips_.clear();
    clipStack_.clear();
    nextSequence_ = 0;
}

}  // namespace peekaro
