/*
 * Makes the shared pieces of the gameplay panels out of plain rectangles, images and texts. The
 * local helpers create an object under a parent and put one graphic on it, and the public
 * functions stack those into a card, a button or a tab. Panels and tabs are returned hidden, with
 * pointers to the parts a caller fills or shows. Callers add their content to the returned card,
 * which draws it above the card's own image.
 */
#include "game/screens/gameplay/GameplayPanelLook.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "game/screens/layout/UiElement.h"

namespace peekaro::screens::gameplay {

namespace {

constexpr const char* kCardSprite = "shape:panel:36:#fff8ec:#e2c79a:6";
constexpr const char* kRibbonSprite = "shape:panel:50:#e86a3c:#a8401f:6";
constexpr const char* kTabSprite = "shape:panel:40:#fff8ec:#e2a33c:6";

// Takes the scene from the parent's object, so callers need only a transform that already belongs
// to a scene.
SceneObject* Rect(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size) {
    return Element(*parent->sceneObject()->scene(), std::move(name), parent, a, position, size)
        ->sceneObject();
}

// The sprite name also selects the drawing mode, since rfind(prefix, 0) == 0 tests for a leading
// prefix. Names starting "shape:panel" are sliced so that corners keep their shape at any size,
// "emoji:" pictures keep their proportions, and an empty name leaves the image without a sprite,
// in `color` alone.
ui::Image* AddImage(SceneObject* o, const std::string& sprite, Color color = Color::White(),
                    bool raycast = false) {
    auto* image = o->AddComponent<ui::Image>();
    if (!sprite.empty()) image->sprite = Sprites::Get(sprite);
    if (sprite.rfind("shape:panel", 0) == 0) image->type = ui::ImageType::Sliced;
    if (sprite.rfind("emoji:", 0) == 0) image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

ui::Text* AddText(SceneObject* o, std::string text, int size, Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    auto* label = o->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

}  // namespace

PanelCard MakePanel(Transform* canvas, std::string name, Vec2 cardSize, const std::string& title,
                    const std::string& emoji) {
    PanelCard p;
    p.root = Rect(canvas, std::move(name), kStretch, {}, {});
    // Takes the pointer over the whole screen, so taps beside the card do not reach the level.
    AddImage(p.root, "", Color{0.02f, 0.06f, 0.10f, 0.72f}, true);
    SceneObject* card = Rect(p.root->transform(), "Card", kCentre, {0, 0}, cardSize);
    AddImage(card, kCardSprite, Color::White(), true);
    p.card = card->transform();
    // Centred on the card's top edge, so half of its 130 units stand above the card. A card 800
    // wide gets a ribbon 740 wide.
    SceneObject* ribbon = Rect(p.card, "Ribbon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, 0},
                               {cardSize.x - 60, 130});
    AddImage(ribbon, kRibbonSprite);
    AddText(Rect(ribbon->transform(), "Title", kStretch, {0, 4}, {-40, 0}), "<b>" + title + "</b>",
            64, Color::White());
    // Covers 110 to 340 units below the card's top edge, so body text in a panel with an emblem
    // has to start lower.
    if (!emoji.empty())
        AddImage(Rect(p.card, "Emblem", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}, {0, -110}, {230, 230}),
                 emoji);
    p.root->SetActive(false);
    return p;
}

ui::Text* BodyText(Transform* card, Vec2 position, Vec2 size, std::string text) {
    return AddText(Rect(card, "Body", kCentre, position, size), std::move(text), 44, kBodyColor);
}

ui::Button* PanelButton(Transform* card, std::string name, Vec2 position, Vec2 size,
                        const char* sprite, const std::string& caption,
                        const std::string& iconEmoji) {
    SceneObject* o = Rect(card, std::move(name), kCentre, position, size);
    ui::Image* back = AddImage(o, sprite, Color::White(), true);
    // Moving the caption by half the room and narrowing it by all of it frees the left side only:
    // on a button 500 wide the caption spans 90 to 500.
    const float iconRoom = iconEmoji.empty() ? 0.0f : 90.0f;
    if (!iconEmoji.empty())
        AddImage(Rect(o->transform(), "Icon", kLeftMiddle, {36, 2}, {84, 84}), iconEmoji);
    AddText(Rect(o->transform(), "Caption", kStretch, {iconRoom / 2, 4}, {-iconRoom, 0}),
            "<b>" + caption + "</b>", 56, Color::White());
    auto* button = o->AddComponent<ui::Button>();
    // The background is both the button's graphic and its only pointer target; icon and caption
    // let the press through.
    button->targetGraphic = back;
    button->pressedScale = 0.92f;
    return button;
}

TopBarTab MakeTopBarTab(Transform* topBar, std::string name, const std::string& iconEmoji,
                        std::string text) {
    TopBarTab tab;
    // Hangs from the bar's lower edge, over it a little; taps on it do not reach the level.
    tab.parent =
        Rect(topBar, std::move(name), {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}}, {0, 18}, {460, 104});
    // The container and the visible tab are separate objects and only the container starts hidden,
    // so activating it is enough to show the tab.
    tab.display = Rect(tab.parent->transform(), "Tab", kStretch, {}, {});
    AddImage(tab.display, kTabSprite, Color::White(), true);
    AddImage(Rect(tab.display->transform(), "Icon", kLeftMiddle, {22, -6}, {72, 72}), iconEmoji);
    // Spans 103 to 445 of the 460 units, which clears the icon ending at 94.
    tab.text = AddText(Rect(tab.display->transform(), "Text", kStretch, {44, -6}, {-118, 0}),
                       std::move(text), 52, kInkColor);
    // One line, whatever the budget: a count never wraps under the tab.
    tab.text->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    tab.parent->SetActive(false);
    return tab;
}

}  // namespace peekaro::screens::gameplay
