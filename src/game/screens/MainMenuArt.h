#pragma once
// Interface building blocks shared by the menu scene's builders: elements, labels, pictures,
// panels and buttons in reference units (1080 x 1920), with the menu's colours.

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace peekaro::menuart {

struct Anchors {
    Vec2 min{0.5f, 0.5f};
    Vec2 max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};
inline constexpr Anchors kCentre{};
inline constexpr Anchors kStretch{{0, 0}, {1, 1}, {0.5f, 0.5f}};
inline constexpr Anchors kTopStretch{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchors kBottomStretch{{0, 0}, {1, 0}, {0.5f, 0}};
inline constexpr Anchors kLeftMiddle{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchors kRightMiddle{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
inline constexpr Anchors kTopRight{{1, 1}, {1, 1}, {1, 1}};

RectTransform* Element(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                       Vec2 size);
ui::Image* Picture(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                   Vec2 size, std::string_view sprite, Color color = Color::White());
// A sliced rounded panel.
ui::Image* Panel(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                 Vec2 size, std::string_view sprite, Color color = Color::White());
ui::Text* Label(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                Vec2 size, std::string text, int fontSize, Color color = Color::White(),
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
// A pressable panel that shrinks a little while held.
ui::Button* PanelButton(Scene& scene, std::string name, Transform* parent, Anchors a, Vec2 position,
                        Vec2 size, std::string_view sprite);
// A round close control with a cross.
ui::Button* CloseButton(Scene& scene, Transform* parent);
// A full-screen dimming layer that blocks the pointer, under a panel.
ui::Image* Dimmer(Scene& scene, std::string name, Transform* parent);

Color Hex(std::string_view hex);

}  // namespace peekaro::menuart
