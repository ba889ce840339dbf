#pragma once
// How components submit drawing. Everything is in screen pixels with the origin at the BOTTOM
// left, y up (the engine's screen convention); colours tint the texture (white: as is).
//
// Items are sorted by DrawOrder when the queue is flushed, then consecutive items that share a
// texture and clip rectangle become one device call, so keep related pictures in one texture
// (all emoji share an atlas; glyphs of one font size share one).
//
//   RenderQueue& q = ...;                       // given to overlay callbacks
//   q.PushClip({x, y, w, h});                   // scroll view viewport
//   q.SubmitSprite(sprite, rect, color, order); // an Image
//   font.DrawRun(q, "Score", {x, y}, color, order);
//   q.PopClip();

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace peekaro {

// Sort key, compared in this order: layer, order, then depth (larger depth is farther and drawn
// first), then submission order. World sprites use (sorting layer value, sortingOrder, z); the
// interface submits in hierarchy order and may leave it default.
struct DrawOrder {
    int layer = 0;
    int order = 0;
    float depth = 0;
};

struct Vertex {
    Vec2 position;  // screen pixels, origin bottom left
    Color color = Color::White();
    Vec2 uv;  // 0..1 over the texture, v downwards as in the image
};

struct QueueStats {
    int items = 0;        // submitted items
    int batches = 0;      // device calls made by the last Flush
    int culledItems = 0;  // counted by the submitters that cull
};

class RenderQueue {
  public:
    explicit RenderQueue(Vec2 screenSize = {}) : screenSize_(screenSize) {}

    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }

    // Clip rectangles nest: each push intersects with the current one.
    void PushClip(const Rect& screenRect);
    void PopClip();
    std::optional<Rect> currentClip() const;

    // Triangles: three indices per triangle into `vertices`. `texture` null draws plain colour.
    void SubmitTriangles(const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices,
                         std::span<const int> indices, DrawOrder order);
    // A quad with corners in the order bottom-left, bottom-right, top-right, top-left and their
    // texture coordinates in the same order.
    void SubmitQuad(const std::shared_ptr<Texture>& texture, const Vec2 corners[4],
                    const Vec2 uvs[4], Color color, DrawOrder order);
    // `sprite` stretched over an axis-aligned screen rectangle (9-sliced when the sprite has a
    // border and `sliced` is true; the border is scaled by `borderScale` screen pixels per
    // texture pixel). An invalid sprite draws a plain rectangle of `color`.
    void SubmitSprite(const Sprite& sprite, const Rect& screenRect, Color color, DrawOrder order,
                      bool sliced = true, float borderScale = 1.0f);
    // A plain-colour rectangle.
    void SubmitRect(const Rect& screenRect, Color color, DrawOrder order);

    // Sorts, batches and draws everything submitted, then empties the queue. Returns the number
    // of device calls.
    int Flush(RenderDevice& device);
    // Sorted batches without a device (tests, statistics): texture and vertex count per call.
    struct Batch {
        std::shared_ptr<Texture> texture;
        int clipIndex = -1;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> BuildBatches() const;

    size_t size() const { return items_.size(); }
    void Clear();

    // Off: every item is its own device call (measuring what batching saves).
    void SetBatching(bool value) { batching_ = value; }
    bool batching() const { return batching_; }

  private:
    struct Item {
        std::shared_ptr<Texture> texture;
        DrawOrder order;
        uint64_t sequence;
        int clipIndex;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    std::optional<PixelRect> DeviceClip(int clipIndex) const;

    Vec2 screenSize_;
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> clips_;     // every clip used this frame
    std::vector<int> clipStack_;  // indices into clips_
    uint64_t nextSequence_ = 0;
    bool batching_ = true;
};

}  // namespace peekaro
