#include "LevelTutorial.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "LevelCheck.h"
#include "game/screens/gameplay/TutorialOverlay.h"

namespace peekaro::levels {

using nlohmann::json;

namespace {

// Kinds a first-time player names at a glance, in the order the tutorial prefers them.
const std::vector<std::pair<std::string, std::string>>& NamedKinds() {
    static const std::vector<std::pair<std::string, std::string>> kinds = {
        {"1F416", "pig"},     {"1F411", "sheep"}, {"1F410", "goat"},    {"1F407", "rabbit"},
        {"1F414", "chicken"}, {"1F986", "duck"},  {"1F413", "rooster"}, {"1F431", "cat"},
        {"1F436", "dog"},     {"1F34E", "apple"}, {"1F388", "balloon"}};
    return kinds;
}

// The gameplay screen at its narrowest (9:16), as the level opens: the camera at the first
// area's middle, at the area's widest zoom; the bars cover the top 190 and the bottom 370 of
// 1920 reference units.
constexpr float kAspect = 9.0f / 16.0f;
constexpr float kTopBar = 190.0f / 1920.0f;
constexpr float kBottomBar = 370.0f / 1920.0f;
constexpr float kMargin = 0.05f;

bool InOpeningView(const TutorialCandidate& c, float areaCentreX) {
    const float halfHeight = WidestZoomForArea(0);
    const float halfWidth = halfHeight * kAspect;
    const float bottom = -halfHeight + 2 * halfHeight * kBottomBar + kMargin;
    const float top = halfHeight - 2 * halfHeight * kTopBar - kMargin;
    return c.x - c.half >= areaCentreX - halfWidth + kMargin &&
           c.x + c.half <= areaCentreX + halfWidth - kMargin && c.y - c.half >= bottom &&
           c.y + c.half <= top;
}

}  // namespace

json TutorialEntry(const std::vector<TutorialCandidate>& firstArea, float areaCentreX) {
    for (const auto& [emoji, name] : NamedKinds()) {
        std::vector<const TutorialCandidate*> pair;
        for (const TutorialCandidate& c : firstArea)
            if (c.emoji == emoji && c.coveredShare == 0 && InOpeningView(c, areaCentreX) &&
                pair.size() < 2)
                pair.push_back(&c);
        if (pair.size() < 2) continue;
        // The one nearer the area's middle first: the camera centres each lesson object, and
        // from there the first lesson's dimmed view reaches less beyond the level's edges.
        auto away = [areaCentreX](const TutorialCandidate* c) {
            return std::hypot(c->x - areaCentreX, c->y);
        };
        if (away(pair[1]) < away(pair[0])) std::swap(pair[0], pair[1]);
        const json clicks = {{{"ref", pair[0]->id}}, {{"ref", pair[1]->id}}};
        return {
            {"id", "tutorial"},
            {"prefab", kTutorialSetPrefab},
            {"components",
             {{{"type", "PeekaroOneTimeTutorial"}, {"detectableObjectToClickList", clicks}}}},
            {"overrides",
             {{"TutorialCanvas/Lesson1/Instruction1/Text",
               {{"components", {{{"type", "Text"}, {"text", "<b>Tap the " + name + "!</b>"}}}}}}}}};
    }
    throw std::runtime_error(
        "the first area has no two objects of a kind the tutorial can name that are in the "
        "opening view with nothing in front of them");
}

}  // namespace peekaro::levels
