/*
 * Runs the game once, from checked options to an exit status. Run first settles the scene to
 * start, then sets up the platform, the stored preferences, the services and the engine, and only
 * then loads the scene and steps frames. A level scene is not started itself: its name is turned
 * into a stored choice and the gameplay scene is started in its place. After the loop the level
 * watch, the autoplay driver and the screenshot can each still turn success into failure. The
 * locals' order matters, since they are destroyed in reverse.
 */
#include "app/App.h"

#include <fmt/format.h>

#include <cmath>
#include <iostream>
#include <ostream>
#include <system_error>

#include "app/AdsWiring.h"
#include "app/BuildList.h"
#include "app/ContentDir.h"
#include "app/LevelStart.h"
#include "app/Platforms.h"
#include "app/Services.h"
#include "backends/headless/ScriptedInput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/ads/AdsObjects.h"
#include "game/screens/Autoplay.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "game/screens/splash/LongLivedObjects.h"
#include "services/ads/AdServiceSettings.h"

namespace peekaro {
namespace fs = std::filesystem;

namespace {

// Hands `status` back so that a caller can report and return in one statement.
int Fail(std::ostream& err, int status, std::string_view message) {
    err << "peekaro: " << message << '\n';
    err.flush();
    return status;
}

std::string JoinNames(const std::vector<SceneSource>& list) {
    std::string names;
    for (const auto& source : list) {
        if (!names.empty()) names += ", ";
        names += source.name;
    }
    return names;
}

// Leaves the store installed for exactly as long as the engine that may write to it lives.
struct PrefsInstallation {
    ~PrefsInstallation() { Prefs::Uninstall(); }
};

}  // namespace

int App::Run(std::ostream& err) {
    // The flag is static, so a request left from an earlier run in this process would otherwise
    // stop this one before its first frame.
    stopRequested_.store(false);
    framesRun_ = 0;
    levelScene_.clear();
    log::SetLevel(options_.logLevel);

    // Everything the request itself can get wrong is checked before anything is created.
    std::optional<ScriptedInput> input;
    if (options_.inputFile) {
        std::string error;
        input = ScriptedInput::Load(*options_.inputFile, error);
        if (!input) return Fail(err, 2, error);
    }

    // Not fatal: scenes with a registered builder need no content directory, so only the level
    // files drop out of the list.
    auto contentDir = FindContentDir();
    if (!contentDir)
        log::Warning("no content directory found (set PEEKARO_CONTENT_DIR); no level scenes");
    std::vector<SceneSource> buildList = MakeBuildList(contentDir);
    if (buildList.empty())
        return Fail(err, 1, "the build list is empty; there is no scene to load");
    // --autoplay starts the gameplay scene with the level chosen in the stored state.
    std::optional<AutoplayLevel> autoplay;
    if (options_.autoplay) {
        if (options_.scene) return Fail(err, 2, "--autoplay and --scene cannot be used together");
        // FindScene also matches without regard to case, so the level is parsed from the name in
        // the list and not from what was typed. The typed text is parsed only when there is no
        // match, and that is refused below anyway.
        const SceneSource* level = FindScene(buildList, *options_.autoplay);
        autoplay = ParseLevelSceneName(level ? level->name : *options_.autoplay);
        if (!level || !autoplay)
            return Fail(err, 2,
                        fmt::format("--autoplay {}: no such level scene; known scenes: {}",
                                    Quote(*options_.autoplay), JoinNames(buildList)));
        if (!FindScene(buildList, "Peekaro"))
            return Fail(err, 1,
                        "--autoplay needs the gameplay scene \"Peekaro\", which this "
                        "build does not have");
    }
    // Only an unknown --scene can give null here: the gameplay scene was just looked up for
    // autoplay, and the list is not empty. That is why the error below may dereference
    // `options_.scene`.
    const SceneSource* start = autoplay         ? FindScene(buildList, "Peekaro")
                               : options_.scene ? FindScene(buildList, *options_.scene)
                                                : &buildList.front();
    if (!start)
        return Fail(err, 2,
                    fmt::format("unknown scene {}; known scenes: {}", Quote(*options_.scene),
                                JoinNames(buildList)));
    // A level of a mode shows only inside the gameplay scene, which loads the stored choice.
    std::optional<AutoplayLevel> sceneLevel;
    // Only entries with a level file qualify. A scene from a builder starts as itself, even if its
    // name looks like a level's.
    if (!autoplay && !start->jsonPath.empty()) sceneLevel = ParseLevelSceneName(start->name);
    if (sceneLevel) {
        // The level's name must be saved before `start` is pointed at the gameplay scene.
        levelScene_ = start->name;
        start = FindScene(buildList, "Peekaro");
        if (!start)
            return Fail(err, 1,
                        fmt::format("--scene {} needs the gameplay scene \"Peekaro\", which this "
                                    "build does not have",
                                    levelScene_));
    }
    startScene_ = start->name;
    GameplaySceneOptions::testTools = options_.testTools;
    Device::SetForcedOffline(options_.offline);

    std::string error;
    std::unique_ptr<Platform> platform = CreatePlatform(options_);
    // Checked before the data directory is made, so a refused request leaves nothing on disk.
    if (options_.screenshot && !platform->CanSaveScreenshots())
        return Fail(err, 1,
                    fmt::format("--screenshot {}: screenshots need the renderer, which this "
                                "build does not have",
                                *options_.screenshot));

    dataDir_ = ResolveDataDir(options_.dataDir);
    // The error_code overloads report failure without throwing. The second test catches a path
    // that exists but is a file; `ec` can be clear then, hence the fallback text.
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec || !fs::is_directory(dataDir_, ec))
        return Fail(err, 1,
                    fmt::format("cannot create the data directory {}: {}", dataDir_.string(),
                                ec ? ec.message() : "it is not a directory"));
    std::unique_ptr<KeyValueStore> store = KeyValueStore::Open(StoreFileIn(dataDir_));
    // The run goes on without lasting storage. This must come before the move below, which leaves
    // `store` null.
    if (store->inMemory())
        log::Error("the store {} cannot be used; nothing of this run will be kept",
                   store->path().string());
    Prefs::Install(std::move(store));
    // Declared before the engine, so it is destroyed after it, on the early returns below too.
    // Moved below the engine, it would uninstall the store while the engine still existed.
    PrefsInstallation prefsInstallation;
    log::Info("data directory {}", dataDir_.string());
    ServicesInstallation services(options_, dataDir_, contentDir);
    adsim::ConfigureAdServices(dataDir_.string(), options_.servicesFile);
    Engine engine;
    engine.scenes().SetBuildList(buildList);
    // After the build list: the level's display name comes from its file.
    if (autoplay) PrepareAutoplay(*autoplay);
    if (sceneLevel) PrepareAutoplay(*sceneLevel);
    if (!platform->Attach(engine, error)) return Fail(err, 1, error);
    // Until the splash scene creates them: before the first scene, so that its objects find them.
    AddLongLivedObjects(engine.scenes().persistentScene());
    WireAdsToServices();
    // Before the gameplay scene wakes: its manager asks for the level at once.
    std::optional<LevelStartWatch> levelWatch;
    if (sceneLevel) levelWatch.emplace(engine.scenes(), levelScene_);
    if (!engine.scenes().LoadSceneNow(startScene_, LoadSceneMode::Single, &error))
        return Fail(err, 1, fmt::format("scene \"{}\" failed to load: {}", startScene_, error));
    // The long-lived ads object; the splash scene will build it itself once it exists.
    StartAds();
    Ref<AutoplayDriver> driver;
    if (autoplay) {
        // Created in the persistent scene and not in the one just loaded, so the driver does not
        // belong to a scene that a later load may replace.
        SceneObject* o = engine.scenes().persistentScene().CreateObject("Autoplay");
        driver = o->AddComponent<AutoplayDriver>();
        driver->level = *autoplay;
        driver->levelName = FindScene(buildList, *options_.autoplay)->name;
    }

    // 0 means no limit, which is what a windowed run without --frames gets.
    int frameLimit = 0;
    if (options_.frames) {
        frameLimit = *options_.frames;
    } else if (options_.headless) {
        // Rounded up so that the frames cover the whole time: 10 s at a step of 0.5 would give 20
        // frames, 10.2 s would give 21.
        frameLimit = static_cast<int>(std::ceil(kHeadlessSafetySeconds / options_.step));
    }
    // Frames count from 0, so a run of 100 plays events for frames 0 to 99 and one at frame 100
    // comes too late.
    if (input && frameLimit > 0 && input->lastFrame() >= frameLimit)
        log::Warning("{}: events after frame {} are not played (the run has {} frames)",
                     *options_.inputFile, frameLimit - 1, frameLimit);

    log::Info("running scene \"{}\" on the {} platform", startScene_, platform->Name());
    while (frameLimit == 0 || framesRun_ < frameLimit) {
        // RequestStop only sets a flag, as it may run in a signal handler. The real quit happens
        // here, between two frames.
        if (stopRequested_.load()) {
            log::Info("stop requested; quitting");
            engine.Quit();
            break;
        }
        if (!platform->PumpEvents()) break;
        // Pushed before the step and before the count goes up, so events for frame 0 are there
        // when the first step runs.
        if (input) input->Push(framesRun_);
        engine.Step(platform->FrameStep());
        ++framesRun_;
        platform->Present();
        if (engine.quitRequested()) break;
        if (levelWatch && !levelWatch->AfterFrame(framesRun_)) break;
    }
    // A limit the user set is a normal end; only the built-in one is worth a warning.
    if (!options_.frames && frameLimit > 0 && framesRun_ >= frameLimit)
        log::Warning("headless run stopped after {} frames ({} s of game time) without --frames",
                     framesRun_, kHeadlessSafetySeconds);

    log::Info("ran {} frames", framesRun_);
    services.Settle();

    // From here on a failure sets the status without returning, so a failed level still gets its
    // screenshot and the engine still quits.
    int status = 0;
    if (levelWatch) {
        if (std::string failure = levelWatch->Finish(framesRun_); !failure.empty())
            status = Fail(err, 1, fmt::format("--scene {}: {}", levelScene_, failure));
    }
    if (autoplay) {
        if (driver && driver->succeeded()) {
            std::cout << driver->summary() << '\n';
            std::cout.flush();
        } else {
            // A finished driver gives its own reason. One that is gone or still at work means the
            // frames ended first, so the message tells how many ran.
            status = Fail(err, 1,
                          fmt::format("--autoplay {}: {}", *options_.autoplay,
                                      driver && driver->finished()
                                          ? driver->failure()
                                          : fmt::format("the run ended after {} frames before "
                                                        "the level was completed",
                                                        framesRun_)));
        }
    }
    if (options_.screenshot) {
        if (platform->SaveScreenshot(*options_.screenshot, error)) {
            log::Info("screenshot written to {}", *options_.screenshot);
        } else {
            status = Fail(
                err, 1,
                fmt::format("cannot write the screenshot {}: {}", *options_.screenshot, error));
        }
    }
    // Covers the ends that ask for no quit: the frame limit, PumpEvents returning false and the
    // level watch. If a quit was already requested, it is not repeated.
    if (!engine.quitRequested()) engine.Quit();
    return status;
}

}  // namespace peekaro
