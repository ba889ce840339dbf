/*
 * Builds one fixed scene in two passes that share nothing but the Scene: BuildWorld places a
 * camera, sprites, a masked overlay and particles in world units, then BuildInterface lays out a
 * canvas in reference units. Prop, Element and Label each create an object, set its place and
 * return a component or transform, so the caller can adjust it afterwards. Order matters within
 * BuildWorld, because the hole is attached to the cat by looking the cat up by name.
 */
#include "app/ShowcaseScene.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace peekaro {

namespace {

using L = ShowcaseLayout;

// Every prop sits at z 0, in front of the camera at z -10, so which one covers another is left to
// the sorting layer and, within a layer, to `order`.
SpriteRenderer* Prop(Scene& scene, const char* name, const char* key, Vec2 at, float scale,
                     const char* layer, int order = 0) {
    SceneObject* o = scene.CreateObject(name);
    o->transform()->SetPosition({at.x, at.y, 0});
    o->transform()->SetLocalScale({scale, scale, 1});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::Get(key);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

// Anchors and pivot all sit at the bottom-left corner, so `r` reads directly as offset and size in
// the parent's units. For example kButton {340, 420, 400, 130} runs from x 340 to 740, which
// leaves 340 on either side of a 1080-wide canvas.
RectTransform* Element(Scene& scene, const char* name, Transform* parent, const Rect& r) {
    SceneObject* o = scene.CreateObject<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {r.width, r.height};
    rt->SetAnchoredPosition({r.x, r.y});
    return rt;
}

// The text is centred in `r` and is no raycast target, so a label laid over a button does not take
// the touch meant for the button.
ui::Text* Label(Scene& scene, const char* name, Transform* parent, const Rect& r, std::string text,
                int size) {
    auto* t = Element(scene, name, parent, r)->sceneObject()->AddComponent<ui::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->alignment = ui::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

void BuildWorld(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // The view is 10 units high; at 1080 x 1920 it is 10 * 1080 / 1920 = 5.625 wide, so anything
    // beyond about 2.8 units left or right of the centre is off screen.
    camera->orthographicSize = L::kCameraSize;
    camera->backgroundColor = Color::FromRgba8(24, 32, 48);

    Prop(scene, "Background", "bg:meadow", {0, 0}, 0.6f, "Background");
    // Order 1 puts the band over the meadow, which has order 0 in the same layer.
    Prop(scene, "Sky band", "shape:gradient:#ffe9a8:#ffffff00", {0, 4.2f}, 6.0f, "Background", 1)
        ->color.a = 0.5f;

    Prop(scene, "Cat", "emoji:1F431", L::kCat, 1.0f, "Items");
    Prop(scene, "Apple", "emoji:1F34E", L::kApple, 0.9f, "Items");
    Prop(scene, "Dog", "emoji:1F436", {1.6f, -1.8f}, 1.0f, "Items");
    Prop(scene, "Tree", "emoji:1F333", {-1.9f, 1.4f}, 1.6f, "Props");
    Prop(scene, "House", "emoji:1F3E0", {1.2f, 0.6f}, 1.3f, "Props");
    // The key lists the code points of a single emoji; 200D is the zero width joiner that binds
    // the other two into one picture.
    Prop(scene, "Cook", "emoji:1F469-200D-1F373", {-1.6f, -2.9f}, 0.9f, "Items");
    Prop(scene, "Flower", "emoji:1F33B", {0.2f, -3.4f}, 0.7f, "Props")->flipX = true;

    SpriteRenderer* balloon = Prop(scene, "Balloon", "emoji:1F388", {-1.7f, 3.4f}, 0.9f, "Items");
    auto* anim = balloon->sceneObject()->AddComponent<Animator>();
    anim->states = {{"Pulse", "Pulse"}};
    // Has to match the name of an entry in `states`.
    anim->defaultState = "Pulse";

    // The tutorial's dimming overlay, with a round hole that follows the cat.
    SpriteRenderer* overlay =
        Prop(scene, "Dimming overlay", "shape:rect", {0, 0}, 30.0f, "Overlay");
    overlay->color = {0, 0, 0, 0.6f};
    overlay->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // The cat must exist by now and keep this name. The scale is local: with the cat at scale 1
    // the hole is kHoleDiameter wide in the world, and rescaling the cat would resize the hole
    // too. The apple, about 4.1 units away, lies well outside the 0.9 radius and stays dimmed.
    SceneObject* hole = scene.CreateObject("Highlight", scene.FindObject("Cat")->transform());
    hole->transform()->SetLocalScale({L::kHoleDiameter, L::kHoleDiameter, 1});
    hole->AddComponent<SpriteMask>()->sprite = Sprites::Get("shape:circle");
    // Placed at kCat instead of parented to the cat, so unlike the hole it stays where it is if
    // the cat moves. Order 1 lifts it over the overlay.
    Prop(scene, "Ring", "shape:ring:10", L::kCat, L::kHoleDiameter, "Overlay", 1)->color =
        Color::FromRgba8(255, 224, 90);

    SceneObject* confetti = scene.CreateObject("Confetti");
    // Just above the top edge of the view, which is at y 5, so the pieces fall into the picture.
    confetti->transform()->SetPosition({0, 5.4f, 0});
    auto* particles = confetti->AddComponent<ParticleSystem>();
    // A fixed seed makes the random spread repeat from run to run, which a screenshot comparison
    // depends on.
    particles->seed = 2026;
    particles->loop = true;
    particles->duration = 1.5f;
    particles->burstCount = 60;
    particles->emissionRate = 30;
    particles->emitterSize = {6, 0.2f};
    particles->minSpeed = 0.5f;
    particles->maxSpeed = 2;
    particles->spreadDegrees = 360;
    particles->gravity = {0, -2.5f};
    particles->minLifetime = 2.5f;
    particles->maxLifetime = 4;
}

void BuildInterface(Scene& scene) {
    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();

    auto* titleBack =
        Element(scene, "Title panel", root, L::kTitle)->sceneObject()->AddComponent<ui::Image>();
    titleBack->sprite = Sprites::Get("shape:panel:36:#2b3a67:#ffffff:6");
    titleBack->type = ui::ImageType::Sliced;
    titleBack->color.a = 0.92f;
    titleBack->raycastTarget = false;
    Label(scene, "Title", root, L::kTitle, "Find the <color=#ffd54a>cat</color>!", 72);

    RectTransform* buttonRt = Element(scene, "Play button", root, L::kButton);
    auto* buttonImage = buttonRt->sceneObject()->AddComponent<ui::Image>();
    buttonImage->sprite = Sprites::Get("shape:panel:48:#35b24a:#1d6b2b:6");
    buttonImage->type = ui::ImageType::Sliced;
    auto* button = buttonRt->sceneObject()->AddComponent<ui::Button>();
    button->targetGraphic = buttonImage;
    button->pressedScale = 0.95f;
    button->onClick.AddListener([] { log::Info("Showcase: play pressed"); });
    // The parent is the button, so the rectangle starts at 0, 0; passing kButton itself would add
    // the button's offset twice.
    Label(scene, "Play label", buttonRt, {0, 0, L::kButton.width, L::kButton.height}, "Play", 64);

    RectTransform* strip = Element(scene, "Strip", root, L::kStrip);
    auto* stripImage = strip->sceneObject()->AddComponent<ui::Image>();
    stripImage->sprite = Sprites::Get("shape:panel:30:#ffffff:#c8d2e6:4");
    stripImage->type = ui::ImageType::Sliced;
    auto* scroll = strip->sceneObject()->AddComponent<ui::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    SceneObject* content = scene.CreateObject<RectTransform>("Content", strip);
    auto* contentRt = static_cast<RectTransform*>(content->transform());
    // Pinned to the middle of the strip's left edge, so the content grows to the right as it gets
    // wider.
    contentRt->anchorMin = contentRt->anchorMax = contentRt->pivot = {0, 0.5f};
    // The width starts at 0 because the ContentSizeFitter below sets it from the row's preferred
    // size.
    contentRt->sizeDelta = {0, L::kStrip.height};
    auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->spacing = 24;
    row->padding.left = 24;
    row->padding.right = 24;
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    content->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
    // Ten cells of 150, nine gaps of 24 and 48 of padding come to 1764 units, wider than the 1000
    // of the strip, so there is something to scroll. With fewer than six items the row would fit.
    const char* items[] = {"emoji:1F431", "emoji:1F388", "emoji:1F34E", "emoji:1F436",
                           "emoji:1F333", "emoji:1F3E0", "emoji:1F41F", "emoji:1F697",
                           "emoji:2B50",  "emoji:1F353"};
    for (const char* key : items) {
        // Only the size counts here; the layout group decides the position.
        RectTransform* cell = Element(scene, "Item", content->transform(), {0, 0, 150, 150});
        auto* img = cell->sceneObject()->AddComponent<ui::Image>();
        img->sprite = Sprites::Get(key);
        img->preserveAspect = true;
    }
    scroll->content = contentRt;
}

}  // namespace

void BuildShowcaseScene(Scene& scene) {
    BuildWorld(scene);
    BuildInterface(scene);
}

}  // namespace peekaro
