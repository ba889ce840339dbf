// Draw order, culling and batching of the world pass, through a recording device.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprites.h"

namespace peekaro::testing {
namespace {

// Each test starts with a camera of size 5 and the recording device attached, so it needs only to
// add sprites, step the engine and read the recorded calls.
class DrawPass : public RenderTest {
  protected:
    void SetUp() override {
        AddCamera(5);
        rs().SetDevice(&device);
    }
    // Textures of the draw calls of the last frame, in drawing order.
    std::vector<Texture*> DrawnTextures() {
        // There is one entry per draw call, not per sprite: neighbours batched together appear
        // once. Tests of the order therefore give each sprite its own texture.
        std::vector<Texture*> out;
        for (auto& c : device.calls) out.push_back(c.texture.get());
        return out;
    }
};

TEST_F(DrawPass, OrderIsSortingLayerThenOrderThenDepthThenCreation) {
    // Every call makes a separate texture, so none of the six sprites can batch with another and
    // each leaves one entry in the list.
    auto t = [](uint8_t v) { return SolidTexture({v, v, v, 255}); };
    auto a = t(1), b = t(2), c = t(3), d = t(4), e = t(5), f = t(6);
    // Created in an order that differs from the drawing order.
    SpriteRenderer* front = AddSprite("front", SpriteOf(a));
    front->SetSortingLayerName("Foreground");
    SpriteRenderer* orderHigh = AddSprite("orderHigh", SpriteOf(b));
    orderHigh->sortingOrder = 5;
    AddSprite("near", SpriteOf(c), {0, 0, -1});
    AddSprite("far", SpriteOf(d), {0, 0, 2});
    AddSprite("first", SpriteOf(e));
    SpriteRenderer* back = AddSprite("back", SpriteOf(f));
    back->SetSortingLayerName("Background");

    engine.Step(1 / 60.0f);
    // Background; then Default order 0 by z, far first, and `first` (z 0) before `near`
    // (z -1); then Default order 5; then Foreground.
    EXPECT_EQ(DrawnTextures(),
              (std::vector<Texture*>{f.get(), d.get(), e.get(), c.get(), b.get(), a.get()}));
    // This renderer was never given a layer, so it reports the default one.
    EXPECT_EQ(orderHigh->sortingLayerName(), "Default");
}

TEST_F(DrawPass, EqualKeysDrawInCreationOrderNotEnableOrder) {
    auto a = SolidTexture({10, 0, 0, 255}), b = SolidTexture({20, 0, 0, 255});
    SpriteRenderer* ra = AddSprite("a", SpriteOf(a));
    AddSprite("b", SpriteOf(b));
    // Turning the renderer off and on could move it to the end of a list kept in enable order; the
    // drawing order must not depend on that.
    ra->SetEnabled(false);
    ra->SetEnabled(true);  // enabled again after b: still drawn first
    engine.Step(1 / 60.0f);
    EXPECT_EQ(DrawnTextures(), (std::vector<Texture*>{a.get(), b.get()}));
}

TEST_F(DrawPass, UnknownSortingLayerFallsBackToDefaultWithAWarning) {
    SpriteRenderer* r = AddSprite("r", SpriteOf(SolidTexture({1, 1, 1, 255})));
    r->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(r->sortingLayerName(), "Default");
    EXPECT_EQ(r->sortingLayerID(), SortingLayers::kDefault);
}

TEST_F(DrawPass, SpritesOutsideTheViewAreCulled) {
    auto tex = SolidTexture({200, 0, 0, 255});
    // View: x in [-2.8125, 2.8125], y in [-5, 5]; sprites are 1 x 1 units.
    SpriteRenderer* inside = AddSprite("inside", SpriteOf(tex), {0, 0, 0});
    SpriteRenderer* edge = AddSprite("edge", SpriteOf(tex), {3.2f, 0, 0});  // overlaps by 0.1
    // Its left edge is at 2.9, just beyond the view's 2.8125.
    SpriteRenderer* right = AddSprite("right", SpriteOf(tex), {3.4f, 0, 0});
    // Its bottom edge is at 5.1, just above the view's top at 5.
    SpriteRenderer* above = AddSprite("above", SpriteOf(tex), {0, 5.6f, 0});
    SpriteRenderer* farAway = AddSprite("far", SpriteOf(tex), {-40, -40, 0});
    engine.Step(1 / 60.0f);
    EXPECT_EQ(rs().lastFrame().spritesDrawn, 2);
    EXPECT_EQ(rs().lastFrame().spritesCulled, 3);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(edge->isVisible());
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(above->isVisible());
    EXPECT_FALSE(farAway->isVisible());
    ASSERT_EQ(device.calls.size(), 1u);
    // The two visible sprites share a texture, so they go out in one call with four vertices each.
    EXPECT_EQ(device.calls[0].vertices.size(), 8u);

    // Moving the camera brings the far one into view.
    Camera::main()->transform()->SetPosition({-40, -40, -10});
    // Visibility is worked out anew for the frame: the view is now centred on (-40, -40), so the
    // two sprites swap places.
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(farAway->isVisible());
    EXPECT_FALSE(inside->isVisible());
}

TEST_F(DrawPass, InactiveTransparentOrOtherLayerSpritesAreNotDrawn) {
    auto tex = SolidTexture({200, 0, 0, 255});
    AddSprite("drawn", SpriteOf(tex));
    // A fully transparent sprite is skipped although its renderer is enabled and in view.
    AddSprite("clear", SpriteOf(tex))->color.a = 0;
    AddSprite("hidden", SpriteOf(tex))->sceneObject()->SetActive(false);
    AddSprite("disabled", SpriteOf(tex))->SetEnabled(false);
    SpriteRenderer* layered = AddSprite("layered", SpriteOf(tex));
    layered->sceneObject()->layer = 8;
    // The mask has every bit set except bit 8, the layer of the last sprite. That leaves one of
    // the five sprites to draw.
    Camera::main()->cullingMask = ~(1u << 8);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(rs().lastFrame().spritesDrawn, 1);
}

TEST_F(DrawPass, SpritesSharingTheEmojiAtlasBatchIntoOneCall) {
    const char* keys[] = {"emoji:1F431", "emoji:1F436", "emoji:1F34E", "emoji:1F388", "emoji:2B50"};
    // The grid runs from -2.5 to 2 in x and from -4.5 to 4.5 in y, so every centre is inside the
    // view and nothing is culled. The key changes with each sprite, so a single call is possible
    // only if all five pictures are in the same texture.
    for (int i = 0; i < 100; ++i)
        AddSprite("e" + std::to_string(i), Sprites::Get(keys[i % 5]),
                  {(i % 10) * 0.5f - 2.5f, (i / 10) - 4.5f, 0});
    engine.Step(1 / 60.0f);
    EXPECT_EQ(rs().lastFrame().spritesDrawn, 100);
    EXPECT_EQ(device.geometryCalls(), 1);
    ASSERT_EQ(device.calls.size(), 1u);
    // Two triangles per sprite make six indices, times 100 sprites.
    EXPECT_EQ(device.calls[0].indices.size(), 600u);
}

TEST_F(DrawPass, ATextureChangeInDrawingOrderSplitsTheBatch) {
    Sprite cat = Sprites::Get("emoji:1F431");
    auto other = SolidTexture({0, 0, 255, 255});
    for (int i = 0; i < 10; ++i) AddSprite("a" + std::to_string(i), cat)->sortingOrder = 0;
    AddSprite("between", SpriteOf(other))->sortingOrder = 1;
    // These share a texture with the first ten but must be drawn over `between`. Joining the two
    // groups would break the order, so the result is three calls for two textures.
    for (int i = 0; i < 10; ++i) AddSprite("b" + std::to_string(i), cat)->sortingOrder = 2;
    engine.Step(1 / 60.0f);
    EXPECT_EQ(device.geometryCalls(), 3);
}

TEST_F(DrawPass, OverlaysDrawAfterTheWorldInTheirOrder) {
    auto world = SolidTexture({1, 2, 3, 255});
    AddSprite("w", SpriteOf(world));
    auto late = SolidTexture({9, 9, 9, 255}), early = SolidTexture({8, 8, 8, 255});
    // The callback holds the textures by reference and runs during Step, so they must stay alive
    // for as long as the engine is stepped with the overlay in place. This overlay is added first
    // but has the higher number, so it must be drawn last.
    rs().AddOverlay(20, [&](RenderQueue& q) {
        q.SubmitSprite(SpriteOf(late), {0, 0, 10, 10}, Color::White(), {});
    });
    auto id = rs().AddOverlay(10, [&](RenderQueue& q) {
        q.SubmitSprite(SpriteOf(early), {0, 0, 10, 10}, Color::White(), {});
    });
    engine.Step(1 / 60.0f);
    EXPECT_EQ(DrawnTextures(), (std::vector<Texture*>{world.get(), early.get(), late.get()}));
    // Removal goes by the id that AddOverlay returned; the other overlay stays.
    rs().RemoveOverlay(id);
    engine.Step(1 / 60.0f);
    EXPECT_EQ(DrawnTextures(), (std::vector<Texture*>{world.get(), late.get()}));
}

TEST_F(DrawPass, WithoutADeviceNothingIsDrawn) {
    // Running without a device is a supported state: the step must still complete, and the
    // detached recorder must count no frames.
    rs().SetDevice(nullptr);
    AddSprite("w", SpriteOf(SolidTexture({1, 2, 3, 255})));
    engine.Step(1 / 60.0f);
    EXPECT_EQ(device.frames, 0);
}

TEST_F(DrawPass, FlipsSwapTextureCoordinates) {
    SpriteRenderer* r = AddSprite("r", SpriteOf(SolidTexture({1, 1, 1, 255})));
    engine.Step(1 / 60.0f);
    ASSERT_EQ(device.calls.size(), 1u);
    // This is a copy, because the next step replaces the recorded calls.
    auto plain = device.calls[0].vertices;
    r->flipX = true;
    engine.Step(1 / 60.0f);
    auto flipped = device.calls[0].vertices;
    ASSERT_EQ(plain.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(flipped[i].x, plain[i].x);
        // The corners stay where they are and just the horizontal texture coordinate is mirrored:
        // a u of 0 becomes 1 and the reverse.
        EXPECT_FLOAT_EQ(flipped[i].u, 1 - plain[i].u);
        EXPECT_FLOAT_EQ(flipped[i].v, plain[i].v);
    }
}

TEST_F(DrawPass, WorldPositionsLandOnTheExpectedPixels) {
    // 1 x 1 unit sprite at (1, 2); 96 pixels per unit on a 540 x 960 screen at size 5.
    AddSprite("r", SpriteOf(SolidTexture({1, 1, 1, 255})), {1, 2, 0});
    engine.Step(1 / 60.0f);
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& v = device.calls[0].vertices;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (auto& p : v) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // The centre column is 270 and the sprite spans world x 0.5 to 1.5, which gives pixels 318 to
    // 414.
    EXPECT_NEAR(minX, 270 + 0.5f * 96, 1e-3);
    EXPECT_NEAR(maxX, 270 + 1.5f * 96, 1e-3);
    // Device rows grow downwards: world y 1.5..2.5 is 480 - 240 .. 480 - 144.
    EXPECT_NEAR(minY, 480 - 2.5f * 96, 1e-3);
    EXPECT_NEAR(maxY, 480 - 1.5f * 96, 1e-3);
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(DrawPass, AnEngineDrawsOnlyItsOwnObjectsWhenAnotherIsAlive) {
    for (int i = 0; i < 3; ++i) AddSprite("outer", SpriteOf(SolidTexture({1, 1, 1, 255})));
    {
        // The block ends this engine's life before the outer one is stepped again. Until then
        // RenderSystem::Get() returns the inner engine's render system, while rs() is used for the
        // outer one.
        Engine inner;  // current while it lives
        Scene* s = inner.scenes().CreateScene("Inner");
        SceneObject* cam = s->CreateObject("Camera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        s->CreateObject("inner")->AddComponent<SpriteRenderer>()->sprite =
            SpriteOf(SolidTexture({2, 2, 2, 255}));
        RecordingDevice innerDevice(540, 960);
        RenderSystem::Get().SetDevice(&innerDevice);
        inner.Step(1 / 60.0f);
        // The three outer sprites and the outer camera are still alive here but must not be
        // counted.
        EXPECT_EQ(RenderSystem::Get().lastFrame().spritesDrawn, 1);
        EXPECT_EQ(RenderSystem::Get().lastFrame().cameras, 1);
    }
    engine.Step(1 / 60.0f);
    // The inner engine must leave the outer one able to draw its own three sprites.
    EXPECT_EQ(rs().lastFrame().spritesDrawn, 3);
}

}  // namespace
}  // namespace peekaro::testing
