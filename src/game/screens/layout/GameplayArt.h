#pragma once
// Interface building blocks shared by the gameplay screen's builders: elements, images, labels,
// buttons and the panels' dimmed cards in reference units (1080 x 1920), with the gameplay
// screen's palette.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/layout/UiElement.h"

namespace peekaro::gameplayart {

// Palette of the gameplay screen: deep teal bars, warm cream cards, a gold accent.
inline constexpr const char* kBarSprite = "shape:panel:40:#173a4fe6:#0c2433:4";
inline constexpr const char* kCardSprite = "shape:panel:36:#fff8ec:#e2c79a:6";
inline constexpr const char* kPillSprite = "shape:panel:48:#0f2c3de0:#5fb7c9:4";
inline constexpr const char* kRoundButtonSprite = "shape:panel:60:#ffb23f:#b5651d:6";
inline constexpr const char* kGreenButtonSprite = "shape:panel:44:#5cc85a:#2f7d32:6";
inline constexpr const char* kBlueButtonSprite = "shape:panel:44:#4aa3df:#22649a:6";
inline constexpr const char* kGreyButtonSprite = "shape:panel:44:#c9c1b4:#8a8174:6";
inline constexpr const char* kBadgeSprite = "shape:panel:30:#e8473b:#ffffff:4";
inline constexpr Color kTitleColor{0.36f, 0.22f, 0.10f, 1};
inline constexpr Color kBodyColor{0.30f, 0.27f, 0.24f, 1};

using screens::Anchors;
using screens::kCentre;
using screens::kStretch;

SceneObject* MakeRect(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size);
RectTransform* RectOf(SceneObject* o);
ui::Image* AddImage(SceneObject* o, const std::string& spriteKey, Color color = Color::White(),
                    bool raycast = false);
ui::Text* AddText(SceneObject* o, std::string text, int size, Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
ui::Text* Label(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                std::string text, int fontSize, Color color,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter);
ui::Image* Picture(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                   const std::string& spriteKey);
ui::Button* MakeButton(SceneObject* o, ui::Image* graphic, std::function<void()> onPress);

// A wide labelled button of a panel.
ui::Button* TextButton(Transform* parent, std::string name, Vec2 position, Vec2 size,
                       const char* sprite, std::string caption, std::function<void()> onPress);

// A full-screen dimmer that catches every tap, with a centred card; returns the card.
struct Panel {
    SceneObject* root = nullptr;
    Transform* card = nullptr;
};

Panel MakePanel(Transform* canvas, std::string name, Vec2 cardSize, std::string title,
                const std::string& emoji);

}  // namespace peekaro::gameplayart
