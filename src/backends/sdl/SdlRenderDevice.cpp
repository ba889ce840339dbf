/*
 * Draws the engine's batches through an SDL_Renderer and keeps an SDL copy of each texture in use.
 * A frame runs from BeginFrame, which clears, through clips, fills and DrawGeometry to EndFrame,
 * which captures if asked and then presents. DrawGeometry uploads a texture when its version has
 * changed, then sends triangles to SDL; on the software renderer it picks out aligned quads and
 * copies them as rectangles. The cache holds only weak links to the engine's textures, and
 * BeginFrame clears out entries whose texture is gone.
 */
#include "backends/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/log/Log.h"

namespace peekaro {

// DeviceVertex is laid out as SDL_Vertex, so vertex arrays go to SDL without a copy.
static_assert(sizeof(DeviceVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DeviceVertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DeviceVertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DeviceVertex, u) == offsetof(SDL_Vertex, tex_coord));

// The renderer is borrowed: it is never destroyed here and must outlive this object, whose
// destructor still frees textures made from it.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool present)
    : renderer_(renderer),
      present_(present),
      textureFormat_(SDL_PIXELFORMAT_RGBA32),
      linearFilter_(true) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // The software renderer blends fastest from textures in its surface's own format.
        for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
            // The first of these formats in the renderer's list wins. All have four bytes per
            // pixel, so the pitch in Upload stays width times 4. If none is listed, RGBA32
            // remains.
            Uint32 f = info.texture_formats[i];
            if (f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_ABGR8888 ||
                f == SDL_PIXELFORMAT_RGBA8888) {
                textureFormat_ = f;
                break;
            }
        }
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        linearFilter_ = !software_;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, c] : textures_) SDL_DestroyTexture(c.texture);
}

int SdlRenderDevice::outputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::outputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    geometryCalls_ = 0;
    // Runs once per frame, before any drawing, so no texture is freed between a batch's upload and
    // its draw.
    DropDeadTextures();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Rgba8 c = Rgba8::From(clear);
    // The alpha of the clear colour is ignored; the frame starts opaque.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::SetClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Negative sizes become 0. That is an empty clip, unlike a missing one, which turns clipping
    // off.
    SDL_Rect r{clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Color color) {
    Rgba8 c = Rgba8::From(color);
    // The alpha takes effect through the blend mode set in the constructor.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_Rect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRect(renderer_, &r);
}

// Returns the cached texture if its version matches. Otherwise it refills the old one, or creates
// a new one if there is none or the size differs. Null means creation failed; the caller then
// skips the batch.
SDL_Texture* SdlRenderDevice::Upload(const std::shared_ptr<Texture>& texture) {
    auto it = textures_.find(texture->id());
    if (it != textures_.end() && it->second.version == texture->version())
        return it->second.texture;
    const Image& img = texture->image();
    SDL_Texture* t = it != textures_.end() ? it->second.texture : nullptr;
    if (t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        // An SDL texture cannot be resized, so a new image size needs a new texture.
        if (w != img.width() || h != img.height()) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) {
        t = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STATIC, img.width(),
                              img.height());
        if (!t) {
            log::Error("Texture '{}' ({} x {}) could not be created: {}", texture->debugName(),
                       img.width(), img.height(), SDL_GetError());
            // An existing entry would still point to the texture destroyed above, so it must go.
            if (it != textures_.end()) textures_.erase(it);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, linearFilter_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    const int pitch = img.width() * 4;
    if (textureFormat_ == SDL_PIXELFORMAT_RGBA32) {
        SDL_UpdateTexture(t, nullptr, img.data(), pitch);
    } else {
        // The buffer is a member so that its memory is reused from one upload to the next.
        convertBuffer_.resize(static_cast<size_t>(pitch) * img.height());
        SDL_ConvertPixels(img.width(), img.height(), SDL_PIXELFORMAT_RGBA32, img.data(), pitch,
                          textureFormat_, convertBuffer_.data(), pitch);
        SDL_UpdateTexture(t, nullptr, convertBuffer_.data(), pitch);
    }
    bool opaque = true;
    // Stops at the first pixel that is not fully opaque. The answer is stored with the version, so
    // the scan is repeated only when the pixels change.
    for (size_t i = 0, n = static_cast<size_t>(img.width()) * img.height(); i < n && opaque; ++i)
        opaque = img.data()[i].a == 255;
    textures_[texture->id()] = {t, texture->version(), texture, opaque};
    return t;
}

void SdlRenderDevice::DropDeadTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            // The SDL texture is freed before its entry, which holds the only pointer to it. erase
            // returns the next entry, so the loop does not advance by itself.
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// Whether indices[i..i+6) draw one axis-aligned quad with one colour and axis-aligned texture
// coordinates as the triangles (A, B, C) and (A, C, D); if so, its corners A, B, C, D go to
// `quad`. Sprites and glyphs arrive as (a, a+1, a+2, a, a+2, a+3), the cells of a sliced panel
// as rows of a vertex grid.
bool IsAlignedQuad(std::span<const DeviceVertex> v, std::span<const int> idx, size_t i,
                   std::array<DeviceVertex, 4>& quad) {
    // For the indices (0, 1, 2, 0, 2, 3) these are 0, 1, 2 and 3; the fourth and fifth indices
    // must then repeat A and C.
    const int corners[4] = {idx[i], idx[i + 1], idx[i + 2], idx[i + 5]};
    // Checked before any vertex is read, as the indices come from the caller.
    for (int c : corners)
        if (c < 0 || static_cast<size_t>(c) >= v.size()) return false;
    if (idx[i + 3] != corners[0] || idx[i + 4] != corners[2]) return false;
    const DeviceVertex &p0 = v[corners[0]], &p1 = v[corners[1]], &p2 = v[corners[2]],
                       &p3 = v[corners[3]];
    // The comparisons are exact on purpose: a quad rotated even slightly must stay triangles,
    // since a rectangle copy could not show it.
    if (!(p0.y == p1.y && p2.y == p3.y && p0.x == p3.x && p1.x == p2.x && p0.v == p1.v &&
          p2.v == p3.v && p0.u == p3.u && p1.u == p2.u && p0.color == p1.color &&
          p0.color == p2.color && p0.color == p3.color))
        return false;
    quad = {p0, p1, p2, p3};
    return true;
}

}  // namespace

// Draws a quad that IsAlignedQuad has accepted. It relies on that order of corners: 0 and 1 share
// y, 0 and 3 share x. Corners are sorted by position, so a mirrored quad shows up as texture
// coordinates running backwards and becomes a flip.
bool SdlRenderDevice::CopyQuad(SDL_Texture* t, const std::shared_ptr<Texture>& texture,
                               const DeviceVertex* q) {
    const float tw = static_cast<float>(texture->width()),
                th = static_cast<float>(texture->height());
    const DeviceVertex& left = q[0].x <= q[1].x ? q[0] : q[1];
    const DeviceVertex& right = q[0].x <= q[1].x ? q[1] : q[0];
    const DeviceVertex& top = q[0].y <= q[3].y ? q[0] : q[3];
    const DeviceVertex& bottom = q[0].y <= q[3].y ? q[3] : q[0];
    const float su0 = std::min(left.u, right.u) * tw, su1 = std::max(left.u, right.u) * tw;
    const float sv0 = std::min(top.v, bottom.v) * th, sv1 = std::max(top.v, bottom.v) * th;
    // Texture coordinates become whole texels: u from 0.25 to 0.5 on a texture 256 wide gives x =
    // 64 and a width of 64.
    SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                 static_cast<int>(std::lround(su1 - su0)),
                 static_cast<int>(std::lround(sv1 - sv0))};
    // Edges are rounded, not sizes, so neighbours still meet. Quads from 10.4 to 20.6 and from
    // 20.6 to 30.2 become 10 to 21 and 21 to 30, without a gap or overlap.
    const float dx0 = std::round(left.x), dy0 = std::round(top.y);
    SDL_FRect dst{dx0, dy0, std::round(right.x) - dx0, std::round(bottom.y) - dy0};
    // A quad that rounds to nothing counts as drawn.
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (left.u > right.u) flip |= SDL_FLIP_HORIZONTAL;
    if (top.v > bottom.v) flip |= SDL_FLIP_VERTICAL;
    const Rgba8 c = q[0].color;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    // An opaque picture drawn untinted (backgrounds) takes the blitter's plain stretch.
    const bool plain = c.a == 255 && IsOpaque(*texture);
    // Blending can be skipped because neither the texture nor the vertex alpha lets anything show
    // through. A colour tint alone does not prevent this.
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const int rc = flip == SDL_FLIP_NONE ? SDL_RenderCopyF(renderer_, t, &src, &dst)
                                         : SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr,
                                                             static_cast<SDL_RendererFlip>(flip));
    // These settings stay on the texture after the call. They are put back because triangles of
    // the same batch may use it next.
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    if (plain) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return rc == 0;
}

// Reads what Upload stored, so it is meaningful only after Upload; an unknown texture counts as
// not opaque.
bool SdlRenderDevice::IsOpaque(const Texture& texture) const {
    auto it = textures_.find(texture.id());
    return it != textures_.end() && it->second.opaque;
}

void SdlRenderDevice::DrawGeometry(const std::shared_ptr<Texture>& texture,
                                   std::span<const DeviceVertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Texture* t = texture ? Upload(texture) : nullptr;
    // A null texture means plain colour, but a failed upload drops the batch instead of drawing it
    // untextured.
    if (texture && !t) return;
    const auto* v = reinterpret_cast<const SDL_Vertex*>(vertices.data());
    // Draws the index range from `from` up to but not including `to`. The whole vertex array goes
    // along because the indices count from its start. An empty range succeeds without a call.
    auto drawTriangles = [&](size_t from, size_t to) {
        if (to <= from) return true;
        if (SDL_RenderGeometry(renderer_, t, v, static_cast<int>(vertices.size()),
                               indices.data() + from, static_cast<int>(to - from)) != 0) {
            log::Error("SDL_RenderGeometry failed: {}", SDL_GetError());
            return false;
        }
        return true;
    };
    if (!software_ || !t) {
        if (drawTriangles(0, indices.size())) ++geometryCalls_;
        return;
    }
    // The software renderer fills textured triangles pixel by pixel, several times slower
    // than it copies rectangles; aligned quads of the batch go through its blitter instead,
    // in order, and the rest stays geometry. Plain colour stays geometry: its triangles are
    // cheap, and mixing them with rectangle fills would leave seams between the two. The
    // blitter also draws what the filler gets wrong: a few texels far into an atlas page
    // stretched over a large area (the middle of a dialog's panel) come out empty.
    std::array<DeviceVertex, 4> quad;
    // `pending` is the first index not yet drawn. If indices 0 to 2 are a lone triangle and 3 to 8
    // a quad, the triangle is drawn when the quad is found, then the quad is copied and both
    // counters move to 9.
    size_t pending = 0, i = 0;
    while (i + 6 <= indices.size()) {
        if (IsAlignedQuad(vertices, indices, i, quad)) {
            // Earlier triangles must be drawn before the quad is copied, or overlapping sprites
            // would change their order.
            if (!drawTriangles(pending, i)) return;
            CopyQuad(t, texture, quad.data());
            i += 6;
            pending = i;
        } else {
            // Moves on by one triangle, since a quad may begin at any triangle and not just at
            // multiples of six.
            i += 3;
        }
    }
    if (!drawTriangles(pending, indices.size())) return;
    // Counts batches, not SDL calls: however many pieces the batch was split into, it adds one.
    ++geometryCalls_;
}

std::optional<Image> SdlRenderDevice::ReadPixels() {
    const int w = outputWidth(), h = outputHeight();
    if (w <= 0 || h <= 0) return std::nullopt;
    Image img(w, h);
    // Leaves clipping off afterwards, so later drawing in the same frame must set its clip again.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), w * 4) != 0) {
        log::Error("Reading the frame back failed: {}", SDL_GetError());
        return std::nullopt;
    }
    // The frame is shown as opaque, so whatever alpha the render target holds is replaced.
    for (int i = 0; i < w * h; ++i) img.data()[i].a = 255;
    return img;
}

void SdlRenderDevice::EndFrame() {
    // The capture comes before presenting, because the back buffer's content is undefined
    // afterwards. The request is cleared even if reading fails; capture_ is then empty.
    if (captureRequested_) {
        capture_ = ReadPixels();
        captureRequested_ = false;
    }
    if (present_) SDL_RenderPresent(renderer_);
}

}  // namespace peekaro
