// Level and scene files: any bytes given to the parser and then to a load into a fresh scene of a
// fresh engine. The game's libraries are linked and registered, so level components are known
// types. A failed load must leave the scene without objects.
#include <memory>
#include <string>
#include <string_view>

#include "app/Registration.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/serialize/SceneFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "fuzz/FuzzTarget.h"
#include "support/TestSupport.h"

namespace {

// Level components read settings and the clock while they wake; one store for the whole run.
struct Environment {
    Environment() {
        peekaro::fuzz::QuietLogs();
        peekaro::RegisterAll();
        peekaro::Prefs::Install(peekaro::KeyValueStore::Open(dir.path() / "peekaro.db"));
        peekaro::Clock::Use(std::make_shared<peekaro::ManualClock>());
    }
    peekaro::testing::TempDir dir;
};

}  // namespace

PEEKARO_FUZZ_TARGET(SceneFile) {
    static Environment environment;
    (void)environment;
    using namespace peekaro;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    serialize::Json document;
    std::string error;
    if (!serialize::ParseSceneText(text, "fuzz.json", document, error)) {
        PEEKARO_FUZZ_CHECK("scene_file", !error.empty(), "a parse failure without a message");
        return;
    }
    auto engine = std::make_unique<Engine>();
    Input::SetScreenSize({540, 960});
    Scene* scene = engine->scenes().CreateScene("Fuzz");
    error.clear();
    if (!serialize::LoadSceneJson(document, "fuzz.json", *scene, error)) {
        PEEKARO_FUZZ_CHECK("scene_file", !error.empty(), "a load failure without a message");
        PEEKARO_FUZZ_CHECK(
            "scene_file", scene->objects().empty(),
            "a failed load left " + std::to_string(scene->objects().size()) + " objects: " + error);
    }
    engine.reset();
}
