#pragma once
// The look the gameplay screen's panels share: a dimmer over the whole screen that catches
// every tap, a cream card with an orange title ribbon and an emblem, body text and wide
// labelled buttons; and the tabs that hang below the top bar.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace peekaro::screens::gameplay {

inline constexpr const char* kGreenButtonSprite = "shape:panel:44:#5cc85a:#2f7d32:6";
inline constexpr const char* kGreyButtonSprite = "shape:panel:44:#c9c1b4:#8a8174:6";
inline constexpr Color kBodyColor{0.30f, 0.27f, 0.24f, 1};
inline constexpr Color kInkColor{0.20f, 0.13f, 0.07f, 1};

struct PanelCard {
    SceneObject* root = nullptr;  // hidden
    Transform* card = nullptr;
};

// A hidden panel below `canvas`, drawn over what was built before it.
PanelCard MakePanel(Transform* canvas, std::string name, Vec2 cardSize, const std::string& title,
                    const std::string& emoji);

ui::Text* BodyText(Transform* card, Vec2 position, Vec2 size, std::string text);

// A wide button with its caption, and an icon left of it when `iconEmoji` is given.
ui::Button* PanelButton(Transform* card, std::string name, Vec2 position, Vec2 size,
                        const char* sprite, const std::string& caption,
                        const std::string& iconEmoji = "");

struct TopBarTab {
    SceneObject* parent = nullptr;   // the container, hidden
    SceneObject* display = nullptr;  // the tab itself
    ui::Text* text = nullptr;
};

// A tab centred below the top bar `topBar`, with an icon and one line of text.
TopBarTab MakeTopBarTab(Transform* topBar, std::string name, const std::string& iconEmoji,
                        std::string text);

}  // namespace peekaro::screens::gameplay
