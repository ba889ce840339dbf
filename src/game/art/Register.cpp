/*
 * Connects the game's procedural backgrounds and synthesised sounds to the engine's sprite and
 * clip libraries. RegisterGameArt hands over functions rather than finished pictures or clips;
 * BackgroundPicture then adapts a drawn image to what the sprite library expects, with its scale.
 */
#include "game/art/Register.h"

#include <fmt/format.h>

#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Register.h"
#include "engine/core/Register.h"
#include "engine/render/Register.h"
#include "engine/render/Sprites.h"
#include "game/art/Backgrounds.h"
#include "game/art/SoundEffects.h"

namespace peekaro {
namespace {

constexpr float kBackgroundPixelsPerUnit = 36.0f;  // 360 x 720 pixels -> 10 x 20 units

// An empty image is the sign of an unknown name; the error text then lists the valid names, and a
// null `error` skips it.
std::optional<Sprites::SourcePicture> BackgroundPicture(std::string_view name, std::string* error) {
    Image img = shapeart::Background(name);
    if (img.empty()) {
        std::string names;
        for (auto n : shapeart::BackgroundNames())
            names += (names.empty() ? "" : ", ") + std::string(n);
        if (error) *error = fmt::format("unknown background '{}' (one of {})", name, names);
        return std::nullopt;
    }
    return Sprites::SourcePicture{std::move(img), kBackgroundPixelsPerUnit};
}

}  // namespace

void RegisterGameArt() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call would return at once.
    registered = true;
    RegisterEngineAudio();
    RegisterEngineCore();
    RegisterEngineRender();
    Sprites::AddSource("bg", BackgroundPicture);
    AudioClips::AddSource(SynthesizedSoundNames(), SynthesizeSound);
}

}  // namespace peekaro
