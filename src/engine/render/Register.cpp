// Scene-file registration of the drawing components and their value types.

#include "engine/render/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteCodec.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/tween/Register.h"

namespace peekaro::serialize {

// Null means no sprite. On failure out is left alone and expected says what was wanted, with the
// reason from Sprites::TryGet when the key was a string.
bool FieldCodec<Sprite>::Read(const Json& j, Sprite& out, LoadContext&, std::string& expected) {
    if (j.is_null()) {
        out = Sprite{};
        return true;
    }
    if (!j.is_string()) {
        expected =
            "a sprite key string like \"emoji:1F431\", \"bg:meadow\", \"shape:circle\" or a PNG "
            "path";
        return false;
    }
    std::string why;
    auto sprite = Sprites::TryGet(j.get_ref<const std::string&>(), &why);
    if (!sprite) {
        expected = "a sprite key that can be made (" + why + ")";
        return false;
    }
    out = *sprite;
    return true;
}

// Stores only the key. A valid sprite without a key is written as null too, so it comes back empty
// after loading.
Json FieldCodec<Sprite>::Write(const Sprite& s, SaveContext&) {
    if (!s.valid() || s.key.empty()) return nullptr;
    return s.key;
}

// {"name": "AreaUnlock", "clip": "AreaUnlock"}; a bare string names both.
template <>
struct FieldCodec<AnimatorState> {
    // Returns false for any other form and for an unknown clip. In the second case out already
    // holds the new names, so use it only on true.
    static bool Read(const Json& j, AnimatorState& out, LoadContext&, std::string& expected) {
        expected =
            R"(an animator state like {"name": "AreaUnlock", "clip": "AreaUnlock"} whose clip is registered)";
        if (j.is_string()) {
            out.name = out.clip = j.get<std::string>();
        } else if (j.is_object() && j.contains("name") && j["name"].is_string()) {
            out.name = j["name"].get<std::string>();
            // A missing or non-string clip falls back to the name: {"name": "AreaUnlock"} refers
            // to the clip AreaUnlock.
            out.clip = j.contains("clip") && j["clip"].is_string() ? j["clip"].get<std::string>()
                                                                   : out.name;
        } else {
            return false;
        }
        // Clips have to be registered before a scene that names them is read; otherwise reading
        // the state fails here.
        return AnimationClips::Find(out.clip) != nullptr;
    }
    // Writes the object form in every case, so a state read from the bare string "AreaUnlock" is
    // saved with both name and clip.
    static Json Write(const AnimatorState& s, SaveContext&) {
        return {{"name", s.name}, {"clip", s.clip}};
    }
};

}  // namespace peekaro::serialize

namespace peekaro {

namespace {
// Scene files use these spellings, so changing a string breaks saved scenes, while an enumerator
// can be renamed in code alone. A new enumerator needs its own entry here.
void RegisterEnums() {
    serialize::RegisterEnum<SpriteMaskInteraction>(
        "SpriteMaskInteraction",
        {{"None", SpriteMaskInteraction::None},
         {"VisibleInsideMask", SpriteMaskInteraction::VisibleInsideMask},
         {"VisibleOutsideMask", SpriteMaskInteraction::VisibleOutsideMask}});
    serialize::RegisterEnum<SpriteDrawMode>(
        "SpriteDrawMode", {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}});
}
}  // namespace

// The strings are the names used in scene files; renaming a member doesn't require changing its
// string.
PEEKARO_COMPONENT_TYPE(Camera, [](auto& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearBackground", &Camera::clearBackground)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
});

PEEKARO_COMPONENT_TYPE(SpriteRenderer, [](auto& t) {
    // sortingLayerName goes through its setter and getter instead of a member pointer, so the
    // layer is exposed by name. The template keyword is needed because t has a deduced type.
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("maskInteraction", &SpriteRenderer::maskInteraction)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .template Property<std::string>(
            "sortingLayerName",
            [](SpriteRenderer& r, const std::string& v) { r.SetSortingLayerName(v); },
            [](const SpriteRenderer& r) { return r.sortingLayerName(); });
});

PEEKARO_COMPONENT_TYPE(SpriteMask, [](auto& t) { t.Field("sprite", &SpriteMask::sprite); });

PEEKARO_COMPONENT_TYPE(ParticleSystem, [](auto& t) {
    // sortingLayer is a plain number here, unlike the layer name of SpriteRenderer. Stop is
    // wrapped because a member pointer doesn't carry default arguments; the wrapper leaves clear
    // false, so live particles finish, and Clear is the operation that removes them at once.
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("emitterSize", &ParticleSystem::emitterSize)
        .Field("minSpeed", &ParticleSystem::minSpeed)
        .Field("maxSpeed", &ParticleSystem::maxSpeed)
        .Field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("drag", &ParticleSystem::drag)
        .Field("minLifetime", &ParticleSystem::minLifetime)
        .Field("maxLifetime", &ParticleSystem::maxLifetime)
        .Field("minSize", &ParticleSystem::minSize)
        .Field("maxSize", &ParticleSystem::maxSize)
        .Field("maxSpinDegrees", &ParticleSystem::maxSpinDegrees)
        .Field("fadeOutFraction", &ParticleSystem::fadeOutFraction)
        .Field("colors", &ParticleSystem::colors)
        .Field("sprites", &ParticleSystem::sprites)
        .Field("seed", &ParticleSystem::seed)
        .Field("sortingLayer", &ParticleSystem::sortingLayer)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop",
                   std::function<void(ParticleSystem&)>([](ParticleSystem& p) { p.Stop(); }))
        .Operation("Clear", &ParticleSystem::Clear);
});

// An explicit specialisation must be declared before a use that would instantiate it, so
// FieldCodec<AnimatorState> has to stay above this registration.
PEEKARO_COMPONENT_TYPE(Animator, [](auto& t) {
    t.Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Operation("Play", &Animator::Play)
        .Operation("Stop", &Animator::Stop);
});

}  // namespace peekaro

namespace peekaro {

// In ColliderDrawOrder.cpp.
void InstallColliderDrawOrder();

// Sets up the other engine modules listed here as well as this one; repeated calls return at once.
void RegisterEngineRender() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so a nested call from one of them returns instead of recursing.
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEnginePhysics();
    RegisterEngineSerialize();
    RegisterEngineTween();
    // Enums go before the components, so their names are known by the time component fields are
    // registered.
    RegisterEnums();
    RegisterCameraComponent();
    RegisterSpriteRendererComponent();
    RegisterSpriteMaskComponent();
    RegisterParticleSystemComponent();
    RegisterAnimatorComponent();
    InstallColliderDrawOrder();
}

}  // namespace peekaro
