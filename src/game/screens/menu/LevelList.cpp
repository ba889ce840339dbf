// A level list's parts: the scroll column and a level's card.

#include "engine/tween/TweenAnimation.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

namespace {

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 250;

}  // namespace

// Builds the card back to front, since later siblings are drawn over earlier ones, and hands each
// part that changes later to the LevelSelectionButton. The card comes out with an empty bar and
// the play face showing. No press listener is added here; FillList does that, because it knows the
// list and the index.
LevelSelectionButton* LevelCard(Scene& scene, Transform* parent, const MenuLevel& level, int number,
                                bool premium) {
    RectTransform* card = Element(scene, "Level " + std::to_string(number), parent, kCentre, {0, 0},
                                  {kCardWidth, kCardHeight});
    // The layout preference repeats the size given to Element. Both use the same constants, so a
    // change of size belongs there.
    auto* layout = card->sceneObject()->AddComponent<ui::LayoutElement>();
    layout->preferredWidth = kCardWidth;
    layout->preferredHeight = kCardHeight;

    // The glow behind the card fades in and out on the playable level only.
    ui::Image* glow = Panel(scene, "Highlight", card, kStretch, {0, 0}, {36, 36},
                            "shape:panel:60:#fff3b0:#ffd54a:10", {1, 1, 1, 0});
    // The glow is 36 larger than the card in each direction, so as a raycast target it could take
    // presses outside the card's edge.
    glow->raycastTarget = false;
    auto* glowAnimation = glow->sceneObject()->AddComponent<TweenAnimation>();
    glowAnimation->animationType = TweenAnimationType::Fade;
    // The glow starts at alpha 0 and yoyos to 0.95, so one full fade in and out takes 2 x 0.8 =
    // 1.6 seconds.
    glowAnimation->endFloat = 0.95f;
    glowAnimation->duration = 0.8f;
    glowAnimation->loops = -1;
    glowAnimation->loopType = LoopType::Yoyo;
    glowAnimation->ease = Ease::InOutSine;
    // Nothing plays on its own; the button holds the animation in backgroundHighlightAnimation to
    // start it when needed.
    glowAnimation->autoPlay = false;

    const char* cardSprite =
        premium ? "shape:panel:48:#fff8e7:#f0b429:6" : "shape:panel:48:#ffffff:#b9c8e6:6";
    ui::Image* back = Panel(scene, "Card", card, kStretch, {0, 0}, {0, 0}, cardSprite);
    // The button sits on the outer card object, while the graphic it targets is the child panel
    // drawn over the glow.
    auto* button = card->sceneObject()->AddComponent<LevelSelectionButton>();
    button->targetGraphic = back;
    button->pressedScale = 0.96f;
    // The plain name, without the bold tags of the label below; FillList passes this button to
    // LevelNameSave when the card is pressed.
    button->levelName = level.displayName;
    // The bar's denominator. With 40 items, 10 found make a fill of 10 / 40 = 0.25.
    button->totalItemsCollectToComplete = level.totalItems;
    button->backgroundHighlightAnimation = glowAnimation;

    Transform* c = back->transform();
    Picture(scene, "Face back", c, kLeftMiddle, {28, 0}, {196, 196}, "shape:circle",
            premium ? Hex("#ffe7a3") : Hex("#d9ecff"));
    Picture(scene, "Face", c, kLeftMiddle, {48, 0}, {156, 156}, level.emoji);
    Label(scene, "Name", c, kLeftMiddle, {250, 62}, {480, 70}, "<b>" + level.displayName + "</b>",
          54, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
    ui::Text* caption = Label(scene, "Status", c, kLeftMiddle, {250, 0}, {480, 56},
                              (premium ? "Premium " : "Level ") + std::to_string(number), 40,
                              Hex("#5a6b8c"), ui::TextAnchor::MiddleLeft);
    // The caption starts as, say, "Level 3" or "Premium 3"; the button keeps the text so that it
    // can show a status there.
    button->levelStatusTxt = caption;
    Panel(scene, "Bar back", c, kLeftMiddle, {250, -62}, {460, 40},
          "shape:panel:20:#e3e8f2:#c5d0e6:3");
    // The fill lies inside the bar's back: it starts 6 further right and is 12 narrower, which
    // leaves 6 at each end, and it is 14 lower, which leaves 7 above and below.
    ui::Image* fill =
        Picture(scene, "Bar fill", c, kLeftMiddle, {256, -62}, {448, 26}, "", Hex("#4cc764"));
    // The bar has to cover its whole long rect, whatever the proportions of its picture.
    fill->preserveAspect = false;
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    button->progressFillImage = fill;

    // Faces on the right.
    ui::Image* play = Picture(scene, "Play face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#34c759"));
    // DejaVu Sans has the play triangle; a little right of centre looks centred.
    Label(scene, "Play arrow", play->transform(), kStretch, {10, 4}, {0, 0}, "\u25B6", 96);
    // The play face swells to 1.12 and back in 2 x 0.5 = 1 second, again only once something
    // starts it.
    auto* pulse = play->sceneObject()->AddComponent<TweenAnimation>();
    pulse->animationType = TweenAnimationType::Scale;
    pulse->endValue = {1.12f, 1.12f, 1};
    pulse->duration = 0.5f;
    pulse->loops = -1;
    pulse->loopType = LoopType::Yoyo;
    pulse->ease = Ease::InOutSine;
    pulse->autoPlay = false;
    button->playButtonHighlightAnimation = pulse;
    button->unLockObj = play->sceneObject();

    // The lock and completed faces share the play face's position and size, so just one of the
    // three should be active at a time.
    ui::Image* lock = Picture(scene, "Lock face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#c9d1e0"));
    Picture(scene, "Lock", lock->transform(), kCentre, {0, 0}, {104, 104}, "emoji:1F512");
    button->lockObj = lock->sceneObject();

    ui::Image* done = Picture(scene, "Completed face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#ffd54a"));
    Picture(scene, "Check", done->transform(), kCentre, {0, 0}, {110, 110}, "emoji:2705");
    button->completedObj = done->sceneObject();
    // Both start hidden, which leaves the play face as the card's first look.
    lock->sceneObject()->SetActive(false);
    done->sceneObject()->SetActive(false);
    return button;
}

// The viewport clips and takes the drags, the content inside it moves, and the column on the
// content stacks whatever is parented to it. The content is returned rather than the viewport,
// because cards must be added there to be laid out and scrolled.
Transform* ScrollList(Scene& scene, Transform* parent, Vec2 position, Vec2 inset) {
    RectTransform* viewport = Element(scene, "Viewport", parent, kStretch, position, inset);
    // An invisible image gives the viewport a graphic of its own, so a drag can also begin in the
    // gaps between cards.
    viewport->sceneObject()->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
    viewport->sceneObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->sceneObject()->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    RectTransform* content = Element(scene, "Content", viewport, kTopStretch, {0, 0}, {0, 0});
    auto* column = content->sceneObject()->AddComponent<ui::VerticalLayoutGroup>();
    // Three cards of 250 make a content height of 28 + 3 x 250 + 2 x 34 + 40 = 886.
    column->spacing = 34;
    column->padding.top = 28;
    column->padding.bottom = 40;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    // The column only places its children. With control and expansion off, cards keep the size
    // they were built with.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The content's height follows the column's preferred height, so the scroll range grows with
    // the number of cards.
    content->sceneObject()->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    return content;
}

}  // namespace peekaro::screens::menu
