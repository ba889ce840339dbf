/*
 * Lets render tests inspect a frame as data. RenderTest owns an engine, a scene and a
 * RecordingDevice; a test fills the scene with AddCamera and AddSprite, steps the engine and reads
 * device.calls. BeginFrame empties that list, so it holds the draws since the latest frame began.
 * The fixture does not connect its device: a test or derived fixture must call
 * rs().SetDevice(&device) before stepping.
 */
#pragma once
// A fresh engine and scene per test, a device that records draw calls instead of drawing, and
// helpers for sprites of known textures.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace peekaro::testing {

class RecordingDevice : public RenderDevice {
  public:
    RecordingDevice(int w, int h) : w_(w), h_(h) {}
    struct Call {
        // Null when the geometry is drawn in plain colour.
        std::shared_ptr<Texture> texture;
        std::vector<DeviceVertex> vertices;
        std::vector<int> indices;
        std::optional<PixelRect> clip;
    };
    std::vector<Call> calls;
    std::optional<PixelRect> clip;
    int frames = 0;

    int outputWidth() const override { return w_; }
    int outputHeight() const override { return h_; }
    void BeginFrame(Color) override {
        calls.clear();
        geometryCalls_ = 0;
    }
    void SetClip(const std::optional<PixelRect>& c) override { clip = c; }
    void FillRect(const PixelRect&, Color) override {}
    void DrawGeometry(const std::shared_ptr<Texture>& t, std::span<const DeviceVertex> v,
                      std::span<const int> i) override {
        // The spans only refer to the caller's memory, so the data is copied to remain readable
        // after the frame. The clip is stored with each call because later SetClip calls overwrite
        // the member.
        calls.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}, clip});
        ++geometryCalls_;
    }
    void EndFrame() override { ++frames; }

  private:
    int w_, h_;
};

// The sprite covers the whole texture. With the defaults, a 100 pixel texture at 100 pixels per
// unit is one world unit wide.
inline Sprite SpriteOf(const std::shared_ptr<Texture>& tex, float ppu = 100) {
    Sprite s;
    s.texture = tex;
    s.rect = {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    s.pixelsPerUnit = ppu;
    return s;
}

inline std::shared_ptr<Texture> SolidTexture(Rgba8 c, int w = 100, int h = 100) {
    return Texture::Create(Image(w, h, c));
}

class RenderTest : public ::testing::Test {
  protected:
    Engine engine;
    // Declared after engine because members are initialised in declaration order and this one uses
    // the engine.
    Scene* scene = engine.scenes().CreateScene("Test");
    RecordingDevice device{540, 960};

    RenderSystem& rs() { return RenderSystem::Get(); }

    // A camera at the origin showing `orthoSize` units up and down, on a 540 x 960 screen.
    Camera* AddCamera(float orthoSize = 5, Vec3 position = {0, 0, -10}) {
        SceneObject* o = scene->CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->transform()->SetPosition(position);
        Camera* c = o->AddComponent<Camera>();
        c->orthographicSize = orthoSize;
        return c;
    }
    SpriteRenderer* AddSprite(const std::string& name, const Sprite& sprite, Vec3 position = {}) {
        SceneObject* o = scene->CreateObject(name);
        o->transform()->SetPosition(position);
        SpriteRenderer* r = o->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        return r;
    }
};

}  // namespace peekaro::testing
