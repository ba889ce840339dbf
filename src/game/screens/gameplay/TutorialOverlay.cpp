/*
 * Assembles the tutorial's objects in code and hands them to the PeekaroOneTimeTutorial, which is
 * created first because the pointers need it as their source. BuildTutorialSet makes the dimming
 * overlay, then the canvas, then four lesson groups through ClickLesson, PowerUpLesson and
 * ListArrow. Those share the small helpers that make an element, give it a picture and attach a
 * TutorialPointer. At the end the groups are stored in the tutorial's fields and hidden, so
 * nothing of a lesson is on view until it is activated.
 */
#include "game/screens/gameplay/TutorialOverlay.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/serialize/Prefab.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/layout/UiElement.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"
#include "game/tutorial/TutorialPointer.h"

namespace peekaro {

namespace {

using screens::Anchors;
using screens::kCentre;
using screens::kStretch;

// The gameplay screen's cards: warm cream with a gold edge, dark brown words.
constexpr const char* kCardSprite = "shape:panel:40:#fff8ec:#f0b43c:7";
constexpr Color kWordsColor{0.33f, 0.18f, 0.07f, 1};
constexpr Color kGold{0.98f, 0.72f, 0.16f, 1};
constexpr Color kGoldEdge{0.55f, 0.30f, 0.05f, 1};
// The level under the lessons: a deep blue-black, faded in to the tutorial's alpha.
constexpr Color kDimColour{0.02f, 0.05f, 0.09f, 0};
// World units: wider than any view of a level, wherever the overlay hangs.
constexpr float kOverlaySize = 400.0f;

// The scene is taken from the parent's object, so the parent must exist and already belong to a
// scene.
RectTransform* Make(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size) {
    return screens::Element(*parent->sceneObject()->scene(), std::move(name), parent, a, position,
                            size);
}

ui::Image* AddPicture(RectTransform* rt, const std::string& sprite, Color colour = Color::White()) {
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    image->sprite = Sprites::Get(sprite);
    // The start of the key picks the drawing mode: a panel is sliced so that its rounded edge
    // keeps its shape at any card size, and an emoji keeps its proportions.
    if (sprite.rfind("shape:panel", 0) == 0) image->type = ui::ImageType::Sliced;
    if (sprite.rfind("emoji:", 0) == 0) image->preserveAspect = true;
    image->color = colour;
    // Lesson elements never take a touch: the player taps through them.
    image->raycastTarget = false;
    return image;
}

// A looping nudge of the element's picture towards what it points at.
void Bob(RectTransform* graphic, Vec2 towards) {
    // The offset is relative to where the element stands, and the yoyo loop without end brings it
    // back: {0, 26} swings between its place and 26 units above. Use it on a child of a pointed
    // element, never on the element itself, whose position the TutorialPointer looks after.
    auto* bob = graphic->sceneObject()->AddComponent<TweenAnimation>();
    bob->animationType = TweenAnimationType::AnchorPos;
    bob->endValue = {towards.x, towards.y, 0};
    bob->isRelative = true;
    bob->duration = 0.45f;
    bob->ease = Ease::InOutQuad;
    bob->loops = -1;
    bob->loopType = LoopType::Yoyo;
}

// An instruction card: the object the lesson shows, shrinks and hides, with its words in "Text".
SceneObject* Instruction(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                         std::string words, int fontSize) {
    RectTransform* card = Make(parent, std::move(name), a, position, size);
    AddPicture(card, kCardSprite);
    // Level files reach this label by its path, as in "TutorialCanvas/Lesson1/Instruction1/Text",
    // so renaming it or its parents breaks their overrides. The negative size is a margin: a card
    // of 860 x 170 leaves 804 x 142 for the words.
    RectTransform* label = Make(card, "Text", kStretch, {0, 2}, {-56, -28});
    auto* text = label->sceneObject()->AddComponent<ui::Text>();
    text->text = std::move(words);
    text->fontSize = fontSize;
    text->color = kWordsColor;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return card->sceneObject();
}

// Attaches the pointer that keeps `o` beside its target and leaves the tutorial's ownership alone.
// Hands and the arrow pass false for `stayBetweenBars`; instruction cards pass true.
TutorialPointer* PointAt(SceneObject* o, PeekaroOneTimeTutorial* tutorial,
                         TutorialPointerTarget target, TutorialPointerSide side, float gap,
                         bool stayBetweenBars) {
    auto* p = o->AddComponent<TutorialPointer>();
    p->tutorial = tutorial;
    p->target = target;
    p->side = side;
    p->gap = gap;
    p->stayBetweenBars = stayBetweenBars;
    return p;
}

// Two nested elements share the work: the outer one carries the TutorialPointer and follows the
// target, the inner one carries the emoji and the bobbing. On a single element both would write
// the same position. The outer one is returned, so hiding it hides both.
SceneObject* Hand(Transform* parent, PeekaroOneTimeTutorial* tutorial, TutorialPointerTarget target,
                  TutorialPointerSide side, const char* emoji, Vec2 bob) {
    RectTransform* hand = Make(parent, "Hand", kCentre, {}, {150, 150});
    PointAt(hand->sceneObject(), tutorial, target, side, 8, false);
    RectTransform* graphic = Make(hand, "Graphic", kCentre, {}, {140, 140});
    AddPicture(graphic, emoji);
    Bob(graphic, bob);
    return hand->sceneObject();
}

// A gold arrow pointing down at the item list's first entry, clear of the level name's tab in
// the middle of the bar.
SceneObject* ListArrow(Transform* parent, PeekaroOneTimeTutorial* tutorial) {
    RectTransform* arrow = Make(parent, "Arrow", kCentre, {}, {150, 200});
    PointAt(arrow->sceneObject(), tutorial, TutorialPointerTarget::ItemListEntry,
            TutorialPointerSide::Above, 0, false);
    RectTransform* graphic = Make(arrow, "Graphic", kCentre, {}, {150, 200});
    // The gold edge is a larger copy behind each part, so the order of creation matters: stem
    // edge, stem, head edge, head. The stem reaches down to -18 and the head's edge starts at 14,
    // so the head covers the joint.
    AddPicture(Make(graphic, "StemEdge", kCentre, {0, 38}, {52, 124}), "shape:rect", kGoldEdge);
    AddPicture(Make(graphic, "Stem", kCentre, {0, 40}, {36, 116}), "shape:rect", kGold);
    RectTransform* headEdge = Make(graphic, "HeadEdge", kCentre, {0, -42}, {150, 112});
    AddPicture(headEdge, "shape:polygon:3", kGoldEdge);
    RectTransform* head = Make(graphic, "Head", kCentre, {0, -40}, {120, 88});
    AddPicture(head, "shape:polygon:3", kGold);
    // The triangles are drawn pointing up.
    headEdge->SetLocalRotation(Quat::FromEulerZ(180));
    head->SetLocalRotation(Quat::FromEulerZ(180));
    // Moves stem and head together, since all four pieces are children of the graphic.
    Bob(graphic, {0, -26});
    return arrow->sceneObject();
}

// Plain pointers to objects that the scene owns; the struct merely carries them from the builders
// to the tutorial's fields.
struct Lesson {
    SceneObject* parent = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
};

Lesson ClickLesson(Transform* canvas, PeekaroOneTimeTutorial* tutorial) {
    Lesson l;
    // Stretched with no margin, so the group covers the whole canvas and its children's anchors
    // refer to the screen.
    l.parent = Make(canvas, "Lesson1", kStretch, {}, {})->sceneObject();
    Transform* p = l.parent->transform();
    l.hand = Hand(p, tutorial, TutorialPointerTarget::LessonObject, TutorialPointerSide::Below,
                  "emoji:1F446", {0, 26});
    // High on the screen, under where the top bar is: the object is in the middle.
    const Anchors top{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
    l.first = Instruction(p, "Instruction1", top, {0, -250}, {860, 170},
                          "<b>Tap the highlighted object!</b>", 62);
    // Takes exactly the place of the first card, 250 to 420 below the top. That works because it
    // starts hidden and is meant to replace the first one.
    l.second =
        Instruction(p, "Instruction2", top, {0, -250}, {860, 170}, "<b>Well spotted!</b>", 62);
    return l;
}

// Serves both the magnifier and the compass lessons, which differ in their name, target button and
// words. The name becomes part of the path by which level files find the cards.
Lesson PowerUpLesson(Transform* canvas, PeekaroOneTimeTutorial* tutorial, const char* name,
                     TutorialPointerTarget button, std::string first, std::string second) {
    Lesson l;
    l.parent = Make(canvas, name, kStretch, {}, {})->sceneObject();
    Transform* p = l.parent->transform();
    l.hand = Hand(p, tutorial, button, TutorialPointerSide::Left, "emoji:1F449", {22, 0});
    // Beyond the hand, on the same side of the button.
    l.first = Instruction(p, "Instruction1", kCentre, {}, {600, 230}, std::move(first), 52);
    PointAt(l.first, tutorial, button, TutorialPointerSide::Left, 180, true);
    l.second = Instruction(p, "Instruction2", kCentre, {}, {600, 230}, std::move(second), 52);
    PointAt(l.second, tutorial, button, TutorialPointerSide::Left, 180, true);
    return l;
}

}  // namespace

// The returned root carries the tutorial component, and everything else hangs below it, so
// removing the root removes the whole set.
SceneObject* BuildTutorialSet(Scene& scene, Transform* parent) {
    SceneObject* root = scene.CreateObject("Tutorial", parent);
    auto* tutorial = root->AddComponent<PeekaroOneTimeTutorial>();
    tutorial->circleSprite = Sprites::Get("shape:circle");

    SceneObject* overlayObject = scene.CreateObject("DimmingOverlay", root->transform());
    // Stretches the sprite in x and y alone; the depth scale stays 1.
    overlayObject->transform()->SetLocalScale({kOverlaySize, kOverlaySize, 1});
    auto* overlay = overlayObject->AddComponent<SpriteRenderer>();
    overlay->sprite = Sprites::Get("shape:rect");
    overlay->color = kDimColour;
    overlay->SetSortingLayerName("Overlay");
    // Over the covers of locked areas, which share the layer.
    overlay->sortingOrder = 100;
    overlay->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    // Hidden as well as fully transparent: it has to be activated and its alpha raised before the
    // level darkens.
    overlayObject->SetActive(false);
    tutorial->highlightedSpriteRenderer = overlay;

    SceneObject* canvasObject =
        scene.CreateObject<RectTransform>("TutorialCanvas", root->transform());
    canvasObject->AddComponent<ui::Canvas>()->sortingOrder = kTutorialCanvasSortingOrder;
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    // As the gameplay interface's canvas, so that reference units mean the same on both.
    scaler->referenceResolution = {1080, 1920};
    // Weighs width and height equally, so a screen of another shape than 1080 x 1920 does not
    // follow one side alone.
    scaler->matchWidthOrHeight = 0.5f;
    Transform* canvas = canvasObject->transform();

    Lesson click = ClickLesson(canvas, tutorial);
    Lesson magnifier =
        PowerUpLesson(canvas, tutorial, "Lesson2", TutorialPointerTarget::MagnifierButton,
                      "<b>Stuck?</b>\nPress the magnifier",
                      "<b>Well done!</b>\nThe magnifier "
                      "finds an object for you");
    Lesson compass = PowerUpLesson(
        canvas, tutorial, "Lesson3", TutorialPointerTarget::CompassButton,
        "Press the <b>compass</b> to see where to look", "<b>Well done!</b>\nFollow the arrow");

    // The last group has no hand and one instruction. Its arrow points at the first entry while
    // the words are placed by the list as a whole.
    SceneObject* list = Make(canvas, "Lesson4", kStretch, {}, {})->sceneObject();
    SceneObject* arrow = ListArrow(list->transform(), tutorial);
    SceneObject* listWords =
        Instruction(list->transform(), "Instruction1", kCentre, {}, {560, 300},
                    "<b>Great!</b>\nFind the rest from the list\n<size=40>Tap anywhere to play "
                    "on</size>",
                    50);
    PointAt(listWords, tutorial, TutorialPointerTarget::ItemList, TutorialPointerSide::Above, 150,
            true);

    // From here on the tutorial knows its elements through these fields. The autoplay reads
    // several of them too, judging by which are active what to press, so swapping two fields would
    // mislead both.
    tutorial->tutorial1UIParentObj = click.parent;
    tutorial->tutorial1HandObj = click.hand;
    tutorial->tutorial1Instruction1TxtObj = click.first;
    tutorial->tutorial1Instruction2TxtObj = click.second;
    tutorial->tutorial2UIParentObj = magnifier.parent;
    tutorial->tutorial2HandObj = magnifier.hand;
    tutorial->tutorial2Instruction1TxtObj = magnifier.first;
    tutorial->tutorial2Instruction2TxtObj = magnifier.second;
    tutorial->tutorial3UIParentObj = compass.parent;
    tutorial->tutorial3HandObj = compass.hand;
    tutorial->tutorial3Instruction1TxtObj = compass.first;
    tutorial->tutorial3Instruction2TxtObj = compass.second;
    tutorial->tutorial4UIParentObj = list;
    tutorial->tutorial4Arrow = arrow;
    tutorial->tutorial4Instruction1TxtObj = listWords;

    // Each lesson shows its own elements; the second instruction and the list's arrow and words
    // come later within their lesson.
    for (const Lesson& l : {click, magnifier, compass}) {
        l.second->SetActive(false);
        // The hand and first instruction stay active themselves, so they appear as soon as the
        // parent is activated. The loop copies the structs, but their pointers still lead to the
        // real objects.
        l.parent->SetActive(false);
    }
    // Hidden on their own besides the group, so activating the group shows neither; each has to be
    // switched on separately.
    arrow->SetActive(false);
    listWords->SetActive(false);
    list->SetActive(false);
    return root;
}

}  // namespace peekaro
