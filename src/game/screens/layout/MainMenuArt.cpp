/*
 * Builds the menu's interface pieces on top of Element. The basic helpers create an element under
 * the given parent, add an Image or Text to it and return that component, so the caller can adjust
 * it or nest more under its transform. Larger pieces are put together from smaller ones:
 * PanelButton from Panel, CloseButton from PanelButton and Label, Sheet from Dimmer, Panel, Label
 * and CloseButton. Picture and Label switch raycastTarget off, while Panel and Dimmer leave it as
 * the component sets it.
 */
#include "game/screens/layout/MainMenuArt.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"

namespace peekaro::menuart {

Color Hex(std::string_view hex) {
    // Text that does not parse as a colour gives white instead of an error.
    return ParseHexColor(hex).value_or(Color::White());
}

ui::Image* Picture(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                   Vec2 size, std::string_view sprite, Color color) {
    auto* image = Element(scene, std::move(name), parent, a, position, size)
                      ->sceneObject()
                      ->AddComponent<ui::Image>();
    // An empty key skips the lookup and leaves the sprite unset, for images that are drawn from
    // their colour alone.
    if (!sprite.empty()) image->sprite = Sprites::Get(sprite);
    image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

ui::Image* Panel(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                 Vec2 size, std::string_view sprite, Color color) {
    auto* image = Element(scene, std::move(name), parent, a, position, size)
                      ->sceneObject()
                      ->AddComponent<ui::Image>();
    image->sprite = Sprites::Get(sprite);
    image->type = ui::ImageType::Sliced;
    image->color = color;
    return image;
}

ui::Text* Label(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                Vec2 size, std::string text, int fontSize, Color color, ui::TextAnchor alignment) {
    auto* label = Element(scene, std::move(name), parent, a, position, size)
                      ->sceneObject()
                      ->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

ui::Button* PanelButton(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                        Vec2 size, std::string_view sprite) {
    ui::Image* back = Panel(scene, std::move(name), parent, a, position, size, sprite);
    auto* button = back->sceneObject()->AddComponent<ui::Button>();
    // The panel's own image is the button's graphic, so its raycastTarget must stay on for presses
    // to land.
    button->targetGraphic = back;
    button->pressedScale = 0.94f;
    return button;
}

ui::Button* CloseButton(Scene& scene, Transform* parent) {
    // Anchor and pivot are both the top-right corner, so {30, 30} makes the control overhang its
    // parent by 30 units upwards and to the right.
    ui::Button* close = PanelButton(scene, "Close button", parent, kTopRight, {30, 30}, {130, 130},
                                    "shape:panel:64:#ff6b6b:#ffffff:8");
    Label(scene, "Cross", close->transform(), kStretch, {0, 4}, {0, 0}, "<b>X</b>", 64);
    return close;
}

ui::Image* Dimmer(Scene& scene, std::string name, Transform* parent) {
    auto* dim = Element(scene, std::move(name), parent, kStretch, {0, 0}, {0, 0})
                    ->sceneObject()
                    ->AddComponent<ui::Image>();
    dim->color = {0.04f, 0.06f, 0.15f, 0.62f};
    return dim;
}

// A centred card on a dimmer with a title and a close control; returns the card.
Transform* Sheet(Scene& scene, Transform* root, const char* name, const char* title, Vec2 size,
                 SceneObject*& panelOut, ui::Button*& closeOut) {
    ui::Image* dim = Dimmer(scene, name, root);
    // The dimmer's object is handed out as the panel because the card is its child: switching it
    // off hides both together.
    panelOut = dim->sceneObject();
    ui::Image* card = Panel(scene, "Sheet", dim->transform(), kCentre, {0, -20}, size,
                            "shape:panel:56:#f4f7ff:#ffffff:8");
    Panel(scene, "Title back", card->transform(), kTopStretch, {0, 0}, {0, 170},
          "shape:panel:56:#3a7bd5:#ffffff:8");
    Label(scene, "Title", card->transform(), kTopStretch, {0, -20}, {0, 130},
          std::string("<b>") + title + "</b>", 76);
    closeOut = CloseButton(scene, card->transform());
    // Replaces the {30, 30} offset that CloseButton set, so the overhang here is 20 units.
    static_cast<RectTransform*>(closeOut->transform())->SetAnchoredPosition({20, 20});
    return card->transform();
}

}  // namespace peekaro::menuart
