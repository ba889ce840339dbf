/*
 * Builds the loading screen as a separate canvas in the given scene and returns the component that
 * runs it. The pictures and labels hang under one full-screen image, so switching that image on or
 * off shows or hides them together. The loader is handed that image's object, the percentage text
 * and the bar's fill.
 */
#include "game/screens/LoadingScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/menu/LoadScene.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "game/screens/layout/MainMenuArt.h"

namespace peekaro {

using namespace menuart;

LoadScene* BuildLoadingScreen(Scene& scene, bool shownAtStart) {
    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Loading canvas");
    canvasObject->AddComponent<ui::Canvas>()->sortingOrder = kLoadingScreenSortingOrder;
    canvasObject->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();

    // Blocks the pointer while it is up, so nothing behind it can be pressed during a load.
    ui::Image* screen = Picture(scene, "Loading screen", root, kStretch, {0, 0}, {0, 0},
                                "shape:gradient:#3a7bd5:#1b2a6b");
    // The picture has to cover the whole canvas whatever its shape, so it may be stretched out of
    // proportion.
    screen->preserveAspect = false;
    screen->raycastTarget = true;
    Transform* panel = screen->transform();

    Picture(scene, "Glow", panel, kCentre, {0, 330}, {620, 620}, "shape:circle", {1, 1, 1, 0.10f});
    ui::Image* logo = Picture(scene, "Logo", panel, kCentre, {0, 330}, {380, 380}, "emoji:1F50D");
    // The logo grows towards 1.08 times its size in 0.6 seconds and shrinks back in the next 0.6,
    // a beat of 1.2 seconds that repeats without end.
    auto* bob = logo->sceneObject()->AddComponent<TweenAnimation>();
    bob->animationType = TweenAnimationType::Scale;
    bob->endValue = {1.08f, 1.08f, 1};
    bob->duration = 0.6f;
    bob->loops = -1;
    bob->loopType = LoopType::Yoyo;
    bob->ease = Ease::InOutSine;
    bob->isIndependentUpdate = true;
    Label(scene, "Title", panel, kCentre, {0, 60}, {1000, 230}, "<b>Peekaro</b>", 150);
    Label(scene, "Tagline", panel, kCentre, {0, -50}, {1000, 80}, "Seek, find, explore!", 52,
          Hex("#cfe0ff"));

    Panel(scene, "Bar back", panel, kCentre, {0, -300}, {760, 64},
          "shape:panel:30:#101a45:#ffffff55:4");
    // Shares its centre with the bar's back and is smaller, 732 by 40 inside 760 by 64, which
    // leaves a rim of 14 at the sides and 12 above and below. It starts empty, matching the "00%"
    // text.
    ui::Image* fill =
        Picture(scene, "Bar fill", panel, kCentre, {0, -300}, {732, 40}, "", Hex("#ffd54a"));
    fill->preserveAspect = false;
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    ui::Text* percent = Label(scene, "Percentage", panel, kCentre, {0, -400}, {600, 90}, "00%", 64);
    Label(scene, "Loading", panel, kCentre, {0, -220}, {600, 70}, "Loading...", 48, Hex("#cfe0ff"));

    auto* loader = canvasObject->AddComponent<LoadScene>();
    loader->panelObj = screen->sceneObject();
    loader->progressText = percent;
    loader->fillImage = fill;
    // Only the screen is switched off. The loader sits on the canvas object above it, which stays
    // active while the screen is hidden.
    screen->sceneObject()->SetActive(shownAtStart);
    return loader;
}

}  // namespace peekaro
