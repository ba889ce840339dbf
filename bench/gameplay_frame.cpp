// Cost of one gameplay frame, headless and without drawing: the real "Peekaro" scene (camera with
// pan, pinch zoom and clamp, tap detector, gameplay manager, power-ups, the whole interface with
// its flights) over the largest level of
// content/levels (or, while there are none, a generated level of four areas with 240 findable
// objects, coins and 1,200 props), with a finger dragging and tapping. Target: median under 1 ms.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/serialize/SceneFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/screens/Register.h"
#include "game/screens/gameplay/GameplayHud.h"
#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro {
namespace {

using nlohmann::json;

// Builds a whole game in a temporary data directory and times it frame by frame under scripted
// touch input. Gameplay picks the level: the largest level file if a trial load accepts it and its
// name gives a mode and a number, otherwise the JSON made by GeneratedLevel. It then opens the
// store, creates the engine, fills the build list and runs 120 frames before anything is measured.
// BM_GameplayFrame pushes pointer events, clocks each engine step and reports median and 99th
// percentile. The store has to be open before the engine exists and stay open until the engine is
// gone.
constexpr int kAreas = 4;
constexpr int kObjectsPerArea = 60;
constexpr int kCoinsPerArea = 5;
constexpr int kProps = 1200;
constexpr int kLayerDetectable = kDetectableLayer;
constexpr int kLayerCover = kCoverLayer;

// Scene JSON in the form LoadSceneJson takes. The fixed seed gives the same positions on every
// run, so timings stay comparable. Parts refer to each other by id, so an id written here and the
// "ref" naming it must stay the same string.
json GeneratedLevel() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-0.5f, 0.5f);
    json objects = json::array();
    json areas = json::array();
    const float areaWidth = 20;
    // A random point inside one area, up to 9 units either side of its centre and 18 up or down.
    // Area 2 is centred on x = 40, so its points lie between 31 and 49.
    auto place = [&](int area) {
        return std::vector<float>{area * areaWidth + across(rng) * areaWidth * 0.9f,
                                  across(rng) * 36.0f, 0.0f};
    };
    for (int a = 0; a < kAreas; ++a) {
        json list = json::array();
        for (int i = 0; i < kObjectsPerArea + kCoinsPerArea; ++i) {
            // The last kCoinsPerArea entries are coins: with 60 and 5, indices 60 to 64. Their
            // uniqueIndex of 99 lies outside the kinds 0 to 11 listed below, while i % 12 gives
            // each kind five objects per area.
            const bool coin = i >= kObjectsPerArea;
            const std::string id = fmt::format("o{}_{}", a, i);
            objects.push_back(
                {{"id", id},
                 {"tag", coin ? "Coin" : "Untagged"},
                 {"layer", kLayerDetectable},
                 {"transform", {{"position", place(a)}}},
                 {"components",
                  {{{"type", "SpriteRenderer"}, {"sprite", "shape:circle"}, {"sortingOrder", 5}},
                   {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
                   {{"type", "DetectableObject"}, {"uniqueIndex", coin ? 99 : i % 12}}}}});
            list.push_back({{"ref", id}});
        }
        objects.push_back({{"id", fmt::format("unlock{}", a)},
                           {"transform", {{"position", {a * areaWidth, 0, 0}}}},
                           {"components", {{{"type", "Animator"}, {"states", {"AreaUnlock"}}}}}});
        json area;
        area["detectableObjectsList"] = list;
        // The left limit is -10 for every area and only the right one grows, 10, 30, 50 and 70, so
        // each area's limits take in the areas before it.
        area["searchAreaBoundary"] = {{"cameraLimitMinXOffset", -areaWidth / 2},
                                      {"cameraLimitMaxXOffset", (a + 0.5f) * areaWidth},
                                      {"cameraLimitMinYOffset", -20},
                                      {"cameraLimitMaxYOffset", 20}};
        area["unlockAreaAnimator"] = {{"ref", fmt::format("unlock{}", a)},
                                      {"component", "Animator"}};
        // The first area starts open. Each later one gets a 20 by 40 collider on the cover layer,
        // the full size of the area, at z = -1 where the objects are at 0.
        if (a > 0) {
            const std::string cover = fmt::format("cover{}", a);
            objects.push_back(
                {{"id", cover},
                 {"layer", kLayerCover},
                 {"transform", {{"position", {a * areaWidth, 0, -1}}}},
                 {"components", {{{"type", "BoxCollider2D"}, {"size", {areaWidth, 40}}}}}});
            area["thingsToDisable"] = {{"ref", cover}};
        }
        areas.push_back(area);
    }
    // Props go round the areas in turn, 300 to each. They share the layer of the findable objects
    // and have colliders but no DetectableObject, so they add load to queries on that layer
    // without adding anything to find.
    for (int p = 0; p < kProps; ++p)
        objects.push_back({{"id", fmt::format("prop{}", p)},
                           {"layer", kLayerDetectable},
                           {"transform", {{"position", place(p % kAreas)}}},
                           {"components",
                            {{{"type", "SpriteRenderer"}, {"sprite", "shape:rect"}},
                             {{"type", "BoxCollider2D"}, {"size", {1.5f, 1.5f}}}}}});
    json kinds = json::array();
    // One entry for each value i % 12 can take above; change the two together.
    for (int k = 0; k < 12; ++k) kinds.push_back({{"uniqueIndex", k}, {"sprite", nullptr}});
    json level;
    level["type"] = "PeekaroLevel";
    level["itemsReferencesList"] = kinds;
    level["searchAreaList"] = areas;
    objects.push_back({{"id", "level"}, {"components", json::array({level})}});
    return {{"objects", objects}};
}

// The largest shipped level file, or empty.
std::filesystem::path LargestLevelFile() {
    std::filesystem::path dir = std::filesystem::path(PEEKARO_SOURCE_DIR) / "content" / "levels";
    std::filesystem::path best;
    std::uintmax_t bestSize = 0;
    // With an error code a missing directory gives an empty loop instead of an exception, and the
    // empty path returned leads to the generated level.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".json") continue;
        // Strictly greater, starting from 0: an empty file is never chosen, and of equally large
        // files the first one met stays.
        if (e.file_size() > bestSize) {
            bestSize = e.file_size();
            best = e.path();
        }
    }
    return best;
}

bool HasInterface(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->GetComponent<PeekaroUIManager>()) return true;
    return false;
}

// Whether the file loads, tried in an engine of its own before any store is open, so that the
// trial level's start writes nothing.
bool Loads(const std::filesystem::path& file) {
    // The probe engine is gone when this returns, so it never exists beside the one Gameplay
    // creates.
    Engine probe;
    std::string error;
    if (serialize::LoadSceneFile(file.string(), *probe.scenes().CreateScene("probe"), error))
        return true;
    log::Error("{}; benchmarking the generated level instead", error);
    return false;
}

// The running game of one benchmark call. Setup order matters in the constructor, and the
// destructor takes things down in reverse.
struct Gameplay {
    // The process id keeps benchmarks running at the same time out of each other's store.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / fmt::format("peekaro-bench-{}", ::getpid());
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
    // Empty until a level file has been accepted, which is also how the constructor knows that it
    // still needs the generated level.
    std::string levelLabel;

    explicit Gameplay(bool generatedOnly) {
        // An empty path skips the trial load, so both the forced case and a missing file fall
        // through to the generated level.
        const std::filesystem::path file =
            generatedOnly ? std::filesystem::path() : LargestLevelFile();
        const bool fileLoads = !file.empty() && Loads(file);
        std::filesystem::create_directories(dataDir);
        Prefs::Install(KeyValueStore::Open(dataDir / "peekaro.db"));
        engine = std::make_unique<Engine>();
        Layers::SetName(kLayerDetectable, "Detectable");
        Layers::SetName(kLayerCover, "Cover");
        // The pointer positions in BM_GameplayFrame are in this 540 by 960 space.
        Input::SetScreenSize({540, 960});

        json generated = GeneratedLevel();
        std::vector<SceneSource> list;
        list.push_back({"MainMenu", "", [](Scene&) {}});
        if (fileLoads) {
            // The stored current level must name the file: its mode name and its number.
            const std::string stem = file.stem().string();
            // A stem of "Normal12" splits at 6 into the mode "Normal" and the number 12, stored as
            // index 11 because indices count from 0. Without a digit the position is npos; the
            // test below must come before the second substr, which would throw on it.
            const size_t digits = stem.find_first_of("0123456789");
            const auto mode = ModeTypeFromName(stem.substr(0, digits));
            if (mode && digits != std::string::npos) {
                levelLabel = file.filename().string();
                list.push_back({stem, file.string(), nullptr});
                SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(*mode));
                SaveSystem::SetCurrentLevelIndex(*mode, std::stoi(stem.substr(digits)) - 1);
            }
        }
        // Reached when the generated level was asked for, no file was found, the file did not
        // load, or its name gave no mode and number.
        if (levelLabel.empty()) {
            levelLabel = "generated";
            // The JSON is captured by value because the build list keeps this function after the
            // constructor's local is gone.
            list.push_back({"Normal1", "", [generated](Scene& scene) {
                                std::string error;
                                if (!serialize::LoadSceneJson(generated, "generated", scene, error))
                                    log::Error("{}", error);
                            }});
        }
        engine->scenes().SetBuildList(std::move(list));

        engine->scenes().AddToBuildList({"Peekaro", "", [](Scene& scene) {
                                             BuildGameplayScene(scene);
                                             // Builds the interface only if the scene has none
                                             // yet, so there are never two.
                                             if (!HasInterface(scene)) BuildGameplayHud(scene);
                                         }});
        engine->scenes().LoadSceneAsync("Peekaro", LoadSceneMode::Single);
        engine->RunFrames(120);  // load, set up, first unlock flight
    }
    ~Gameplay() {
        // The engine goes first, so that whatever its objects do while being destroyed still finds
        // the store. The directory is removed last, with an error code because an exception must
        // not leave a destructor.
        engine.reset();
        Prefs::Uninstall();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void BM_GameplayFrame(benchmark::State& state) {
    // Keeps messages below warning level out of the measured frames.
    log::SetLevel(LogLevel::Warning);
    Gameplay g(state.range(0) == 1);
    if (!PeekaroLevel::Instance) {
        state.SkipWithError("the level did not load");
        return;
    }
    // A fixed seed, so that every run plays the same drags and taps.
    std::mt19937 rng(11);
    // Between the interface's bars, so that the finger plays the level and presses no button.
    std::uniform_real_distribution<float> x(60, 420), y(300, 640);
    int frame = 0;
    Vec2 finger{270, 480};
    std::vector<double> frameMicros;
    // Room for 65,536 frames up front, so that growing the vector rarely disturbs the loop.
    frameMicros.reserve(1 << 16);
    for (auto _ : state) {
        // A drag of 20 frames, then a tap, over and over.
        const int phase = frame % 24;
        // One cycle is 24 frames: press at 0, moves at 1 to 19, release at 20, a tap pressed at 21
        // and released at 22, and nothing at 23. The 19 moves add (57, -38), so even a drag from
        // the corner (420, 300) ends at (477, 262), still on the screen.
        if (phase == 0) {
            finger = {x(rng), y(rng)};
            Input::PushPointer({PointerEvent::Kind::Down, 0, finger});
        } else if (phase < 20) {
            finger = finger + Vec2(3, -2);
            Input::PushPointer({PointerEvent::Kind::Move, 0, finger});
        } else if (phase == 20) {
            Input::PushPointer({PointerEvent::Kind::Up, 0, finger});
        } else if (phase == 21) {
            Input::PushPointer({PointerEvent::Kind::Down, 0, {x(rng), y(rng)}});
        } else if (phase == 22) {
            // The tap's random point was not kept, so the release reads the pointer's position
            // back; letting go elsewhere would make it a drag.
            Input::PushPointer({PointerEvent::Kind::Up, 0, Input::mousePosition()});
        }
        // Clocks the step alone, without the event pushing above. Single frame times are needed
        // because the benchmark's own figure is a mean, which hides slow frames.
        const auto start = std::chrono::steady_clock::now();
        g.engine->Step(1.0f / 60.0f);
        frameMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        ++frame;
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        // Indices into the sorted times: of 1,000 frames, number 500 is the median and number 990
        // the 99th percentile. Both stay in range for any non-empty list.
        state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
        state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    }
    // Play can end the level or change scene, after which the figures would describe something
    // else. The check also guards the use of Instance in the label.
    if (!PeekaroLevel::Instance) {
        state.SkipWithError("the level was left during the run");
        return;
    }
    state.SetLabel(fmt::format("{}, {} objects", g.levelLabel,
                               PeekaroLevel::Instance->totalDetectableObjectInThisLevel));
}
// Argument 0: the largest level file; 1: the generated level of 240 objects and 1,200 props.
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace peekaro

int main(int argc, char** argv) {
    // Must come before the benchmarks run, since the level loader finds component types by their
    // registered names.
    peekaro::RegisterGameScreens();
    return peekaro::bench::RunBenchmarks(argc, argv);
}
