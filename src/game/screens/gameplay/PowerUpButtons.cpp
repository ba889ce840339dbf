// The magnifier and compass buttons, right side above the bottom bar, with their count
// badges, video icons and the pulse played when one is earned by video.

#include <string>

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

namespace {

// A round icon button with an emoji, a count badge and a video icon (the power-ups).
struct PowerUpButton {
    ui::Button* button = nullptr;
    ui::Text* count = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* videoIcon = nullptr;
};

PowerUpButton MakePowerUpButton(Transform* parent, std::string name, Vec2 position,
                                const std::string& emoji) {
    PowerUpButton b;
    SceneObject* o =
        MakeRect(parent, std::move(name), {{1, 0}, {1, 0}, {0.5f, 0.5f}}, position, {190, 190});
    ui::Image* back = AddImage(o, kRoundButtonSprite);
    Picture(o->transform(), "Icon", kCentre, {0, 4}, {124, 124}, emoji);
    // A round badge for a count of one or two digits; a longer count widens it into a pill,
    // to the left so that it stays on screen, and every digit shows.
    b.badge =
        MakeRect(o->transform(), "CounterBadge", {{1, 1}, {1, 1}, {1, 0.5f}}, {28, -14}, {84, 84});
    AddImage(b.badge, kBadgeSprite);
    auto* fit = b.badge->AddComponent<ui::HorizontalLayoutGroup>();
    fit->padding = {14, 14, 0, 4};
    fit->childAlignment = ui::TextAnchor::MiddleCenter;
    fit->childControlWidth = true;
    fit->childControlHeight = true;
    b.badge->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
    b.badge->AddComponent<ui::LayoutElement>()->minWidth = 84;
    b.count =
        Label(b.badge->transform(), "Count", kStretch, {0, 0}, {0, 0}, "0", 46, Color::White());
    // A number has no place to wrap; the badge is as wide as its digits.
    b.count->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    b.videoIcon =
        MakeRect(o->transform(), "VideoIcon", {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-14, -14}, {92, 92});
    AddImage(b.videoIcon, "shape:panel:30:#7b4fd6:#ffffff:4");
    Picture(b.videoIcon->transform(), "Play", kCentre, {0, 0}, {60, 60}, "emoji:1F3AC");
    b.videoIcon->SetActive(false);
    b.button = MakeButton(o, back, nullptr);
    return b;
}

// The pulse played when a power-up is earned by video.
TweenAnimation* AddPopAnimation(SceneObject* o) {
    auto* pop = o->AddComponent<TweenAnimation>();
    pop->animationType = TweenAnimationType::Scale;
    pop->endValue = {1.3f, 1.3f, 1};
    pop->duration = 0.25f;
    pop->loops = 2;
    pop->loopType = LoopType::Yoyo;
    pop->ease = Ease::OutQuad;
    pop->autoPlay = false;
    pop->autoKill = false;
    return pop;
}

}  // namespace

void BuildPowerUpButtons(Transform* m, PeekaroUIManager* ui) {
    PowerUpButton magnifier = MakePowerUpButton(m, "MagnifierButton", {-150, 640}, "emoji:1F50D");
    PowerUpButton compass = MakePowerUpButton(m, "CompassButton", {-150, 860}, "emoji:1F9ED");
    ui->searchPowerBtn = magnifier.button;
    ui->searchPowerCountertxt = magnifier.count;
    ui->searchPowerCounterObj = magnifier.badge;
    ui->searchPowerAdIconObj = magnifier.videoIcon;
    ui->magnifierPopAnimation = AddPopAnimation(magnifier.button->sceneObject());
    ui->navigatePowerBtn = compass.button;
    ui->navigationPowerCountertxt = compass.count;
    ui->navigationPowerCounterObj = compass.badge;
    ui->navigationPowerAdIconObj = compass.videoIcon;
    ui->compassPopAnimation = AddPopAnimation(compass.button->sceneObject());
}

}  // namespace peekaro::screens::gameplay
