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
#include "game/screens/layout/UiElement.h"

namespace peekaro::menuart {

using screens::Anchors;
using screens::Element;
using screens::kBottomStretch;
using screens::kCentre;
using screens::kLeftMiddle;
using screens::kRightMiddle;
using screens::kStretch;
using screens::kTopRight;
using screens::kTopStretch;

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
// A centred card on a dimmer with a title and a close control; returns the card.
Transform* Sheet(Scene& scene, Transform* root, const char* name, const char* title, Vec2 size,
                 SceneObject*& panelOut, ui::Button*& closeOut);

Color Hex(std::string_view hex);

}  // namespace peekaro::menuart
