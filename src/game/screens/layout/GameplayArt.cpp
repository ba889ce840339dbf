/*
 * Supplies the building blocks of the gameplay screen, from a bare rectangle up to a whole panel.
 * Each larger helper is made of the smaller ones: Label and Picture start from MakeRect,
 * TextButton adds a caption and MakeButton, and MakePanel stacks backdrop, card, ribbon and
 * emblem. New elements join the scene of their parent, which therefore must already be in one.
 */
#include "game/screens/layout/GameplayArt.h"

#include "engine/render/Sprites.h"

namespace peekaro::gameplayart {

SceneObject* MakeRect(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size) {
    return screens::Element(*parent->sceneObject()->scene(), std::move(name), parent, a, position,
                            size)
        ->sceneObject();
}

// The cast is unchecked: pass an object made with a RectTransform, such as one from MakeRect.
RectTransform* RectOf(SceneObject* o) {
    return static_cast<RectTransform*>(o->transform());
}

ui::Image* AddImage(SceneObject* o, const std::string& spriteKey, Color color, bool raycast) {
    auto* image = o->AddComponent<ui::Image>();
    // An empty key leaves the image without a sprite, to be filled with its colour or given one
    // later.
    if (!spriteKey.empty()) image->sprite = Sprites::Get(spriteKey);
    // Panels and rounded rectangles are sliced so their corners keep their shape when stretched;
    // emoji keep their proportions instead.
    if (spriteKey.rfind("shape:panel", 0) == 0 || spriteKey.rfind("shape:roundrect", 0) == 0)
        image->type = ui::ImageType::Sliced;
    else if (spriteKey.rfind("emoji:", 0) == 0)
        image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

ui::Text* AddText(SceneObject* o, std::string text, int size, Color color,
                  ui::TextAnchor alignment) {
    auto* label = o->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

ui::Text* Label(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                std::string text, int fontSize, Color color, ui::TextAnchor alignment) {
    return AddText(MakeRect(parent, std::move(name), a, position, size), std::move(text), fontSize,
                   color, alignment);
}

ui::Image* Picture(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                   const std::string& spriteKey) {
    return AddImage(MakeRect(parent, std::move(name), a, position, size), spriteKey);
}

ui::Button* MakeButton(SceneObject* o, ui::Image* graphic, std::function<void()> onPress) {
    auto* button = o->AddComponent<ui::Button>();
    // Overrides what AddImage was given, because a button whose graphic ignores touches could not
    // be pressed. `graphic` must not be null.
    graphic->raycastTarget = true;
    button->targetGraphic = graphic;
    button->pressedScale = 0.92f;
    // An empty function adds no listener, so a caller may attach its own to the returned button.
    if (onPress) button->onClick.AddPersistentListener(std::move(onPress));
    return button;
}

ui::Button* TextButton(Transform* parent, std::string name, Vec2 position, Vec2 size,
                       const char* sprite, std::string caption, std::function<void()> onPress) {
    SceneObject* o = MakeRect(parent, std::move(name), kCentre, position, size);
    ui::Image* image = AddImage(o, sprite);
    Label(o->transform(), "Caption", kStretch, {0, 4}, {0, 0}, "<b>" + caption + "</b>", 56,
          Color::White());
    return MakeButton(o, image, std::move(onPress));
}

// Returns the root, which shows or hides everything, and the card, to which callers add their
// content at offsets from its centre.
Panel MakePanel(Transform* canvas, std::string name, Vec2 cardSize, std::string title,
                const std::string& emoji) {
    Panel p;
    p.root = MakeRect(canvas, std::move(name), kStretch, {}, {});
    AddImage(p.root, "", Color{0.02f, 0.06f, 0.10f, 0.72f}, true);
    SceneObject* card = MakeRect(p.root->transform(), "Card", kCentre, {0, 0}, cardSize);
    // Card and backdrop both take touches, so one beside the buttons stops at the panel.
    AddImage(card, kCardSprite, Color::White(), true);
    p.card = card->transform();
    // Its middle sits on the card's top edge, so 65 of its 130 stand out above. A card 800 wide
    // gets a ribbon of 740.
    SceneObject* ribbon = MakeRect(p.card, "Ribbon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, 0},
                                   {cardSize.x - 60, 130});
    AddImage(ribbon, "shape:panel:50:#e86a3c:#a8401f:6");
    Label(ribbon->transform(), "Title", kStretch, {0, 4}, {-40, 0}, "<b>" + title + "</b>", 64,
          Color::White());
    if (!emoji.empty())
        Picture(p.card, "Emblem", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}, {0, -110}, {230, 230}, emoji);
    // Hidden last, once complete; callers can still add children to an inactive panel.
    p.root->SetActive(false);
    return p;
}

}  // namespace peekaro::gameplayart
