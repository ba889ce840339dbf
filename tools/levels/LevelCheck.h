#pragma once
// The rules a level scene must keep so that play, the camera and the item list work on it, and
// a loader that reads a level file into a fresh engine for checking or drawing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro {
class BoxCollider2D;
class PeekaroLevel;
}  // namespace peekaro

namespace peekaro::levels {

// The gameplay canvas every size rule is measured on.
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;
inline constexpr float kMinObjectPixels = 48.0f;

struct Problem {
    std::string file;
    std::string object;  // name; empty for the file as a whole
    std::string id;      // file id, when known
    std::string message;
    std::string Format() const;
};

// A level file loaded by the engine's scene loader into an engine of its own.
class LoadedLevel {
  public:
    // Null with `error` (the loader's message) when the file cannot be loaded.
    static std::unique_ptr<LoadedLevel> Load(const std::string& path, std::string& error);
    ~LoadedLevel();

    Engine& engine() { return *engine_; }
    Scene& scene() { return *scene_; }
    const Scene& scene() const { return *scene_; }
    const std::string& path() const { return path_; }
    PeekaroLevel* level() const;
    // The file id of an object made from a plain entry of the file; empty otherwise.
    std::string IdOf(const SceneObject* object) const;
    // The file's "meta" (null when it has none).
    const serialize::Json& meta() const { return meta_; }

  private:
    LoadedLevel() = default;
    std::string path_;
    std::unique_ptr<Engine> engine_;
    Scene* scene_ = nullptr;
    std::unordered_map<const SceneObject*, std::string> ids_;
    serialize::Json meta_;
};

// A box collider's world rectangle (position, offset and scale; rotation left out).
Rect ColliderRect(const BoxCollider2D& box);
// The union of every area's camera rectangle; empty without areas.
Rect LevelRect(const PeekaroLevel& level);

// The widest orthographic size the camera allows while area `area` is being searched.
float WidestZoomForArea(size_t area);

// The components a level of a mode must hold beyond what every level holds, by the mode's name
// ("FindObjectsLimitedTime": the timer that limits it). A rule applies once the game has
// registered the component's type, so levels written before it are not held to it.
using ModeComponents = std::map<std::string, std::vector<std::string>, std::less<>>;
const ModeComponents& DefaultModeComponents();

std::vector<Problem> CheckLevel(const LoadedLevel& level,
                                const ModeComponents& required = DefaultModeComponents());
// The same rules on a scene loaded elsewhere; problems name `file` and carry no ids.
std::vector<Problem> CheckScene(const Scene& scene, const std::string& file,
                                const ModeComponents& required = DefaultModeComponents());
// Loads and checks; a file that does not load gives one problem with the loader's message.
std::vector<Problem> ValidateFile(const std::string& path,
                                  const ModeComponents& required = DefaultModeComponents());

}  // namespace peekaro::levels
