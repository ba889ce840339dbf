/*
 * Runs the whole App inside the test process, on a temporary data folder, and checks its exit
 * status, error text, frame count and stored values. The scene "Probe", registered for each test,
 * holds a component that copies each frame's input and time into static records, which the test
 * body reads once Run has returned. The same statics carry orders the other way: a test sets the
 * update at which the component quits the engine or asks the App to stop.
 */
#include "app/App.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ScopedEnv.h"
#include "app/BuildList.h"
#include "app/LevelStart.h"
#include "backends/headless/HeadlessScreen.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/save/SaveSystem.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

// Records what Input reports in each Update, and can end the run from inside a frame.
class ProbeComponent : public Component {
  public:
    struct Frame {
        std::vector<Touch> touches;
        bool escape = false;
        Vec2 screenSize;
        float step = 0;
    };
    // Static because the scene builder creates the component during the run and the test holds no
    // pointer to it; the records also outlive the App.
    static inline std::vector<Frame> frames;
    // Updates are counted from 0, so -1 matches none and leaves the trigger off.
    static inline int quitAtUpdate = -1;
    static inline int stopAtUpdate = -1;

    void Update() override {
        frames.push_back({Input::touches(), Input::GetKeyDown(Key::Escape), Input::screenSize(),
                          Time::unscaledDeltaTime()});
        // The index of the frame just pushed; clearing `frames` therefore restarts the count as
        // well, and the triggers below apply afresh to the next run.
        int update = static_cast<int>(frames.size()) - 1;
        if (update == quitAtUpdate) Engine::Current().Quit();
        if (update == stopAtUpdate) App::RequestStop();
        Prefs::SetInt("ProbeUpdates", Prefs::GetInt("ProbeUpdates") + 1);
    }
};

class AppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ProbeComponent::frames.clear();
        ProbeComponent::quitAtUpdate = -1;
        ProbeComponent::stopAtUpdate = -1;
        SceneRegistry::RegisterBuilder("Probe", [](Scene& scene) {
            scene.CreateObject("Probe")->AddComponent<ProbeComponent>();
        });
    }
    void TearDown() override { SceneRegistry::Unregister("Probe"); }

    // The data folder is only named here, not made, so a test can tell from its absence that the
    // App gave up early. Without `frames` the run has no limit and something must quit it.
    Options Headless(std::string scene, std::optional<int> frames) {
        Options o;
        o.headless = true;
        o.frames = frames;
        o.scene = std::move(scene);
        o.dataDir = (tmp.path() / "data").string();
        o.logLevel = LogLevel::Warning;
        return o;
    }
    std::string WriteFile(const std::string& name, const std::string& text) {
        std::string path = (tmp.path() / name).string();
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the path is handed on. It does not make folders: a test writing to content/levels
        // creates that first.
        std::ofstream(path) << text;
        return path;
    }

    testing::TempDir tmp;
    std::ostringstream err;
};

TEST_F(AppTest, RunsTheRequestedFramesAndCreatesTheStore) {
    Options o = Headless("Empty", 30);
    // Neither `nested` nor `data` exists yet; both levels have to be made.
    o.dataDir = (tmp.path() / "nested" / "data").string();
    App app(o);
    EXPECT_EQ(app.Run(err), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(app.framesRun(), 30);
    EXPECT_EQ(app.startScene(), "Empty");
    EXPECT_EQ(app.dataDir(), tmp.path() / "nested" / "data");
    EXPECT_TRUE(fs::is_regular_file(tmp.path() / "nested" / "data" / "peekaro.db"));
}

TEST_F(AppTest, TheStoreIsInstalledForTheRunAndKeepsWhatItWrote) {
    Options o = Headless("Probe", 7);
    // The App is a temporary, gone at the end of this statement, before the store's file is opened
    // directly below.
    EXPECT_EQ(App(o).Run(err), 0) << err.str();
    EXPECT_EQ(Prefs::Current(), nullptr);
    auto store = KeyValueStore::Open(tmp.path() / "data" / "peekaro.db");
    EXPECT_EQ(store->GetInt("ProbeUpdates"), 7);
    store.reset();

    // The next run reads and extends the same file.
    o.frames = 3;
    ProbeComponent::frames.clear();
    EXPECT_EQ(App(o).Run(err), 0) << err.str();
    EXPECT_EQ(ProbeComponent::frames.size(), 3u);
    // 7 updates from the first run and 3 from the second.
    EXPECT_EQ(KeyValueStore::Open(tmp.path() / "data" / "peekaro.db")->GetInt("ProbeUpdates"), 10);
}

TEST_F(AppTest, LevelFilesJoinTheBuildListAndTheFirstSceneIsTheDefault) {
    fs::create_directories(tmp.path() / "content" / "levels");
    // Plain text order would put Normal10 before Normal2; the order by number makes Normal2 the
    // first level.
    WriteFile("content/levels/Normal10.json", R"({"objects": [{"id": "a", "name": "Ten"}]})");
    WriteFile("content/levels/Normal2.json", R"({"objects": [{"id": "a", "name": "Two"}]})");
    testing::ScopedEnv env("PEEKARO_CONTENT_DIR", (tmp.path() / "content").string());

    // The first scene of the build list: a fixed scene once one has a builder, else the first
    // level in name order.
    bool anyFixed = false;
    // Which fixed scenes have builders depends on what is linked into the test program, so the
    // expected name is worked out rather than written down.
    for (auto fixed : kFixedScenes) anyFixed = anyFixed || SceneRegistry::Find(fixed);
    Options o = Headless("", 2);
    // Headless always fills in a scene; resetting makes it absent, which is not the same as an
    // empty name.
    o.scene.reset();
    App app(o);
    EXPECT_EQ(app.Run(err), 0) << err.str();
    EXPECT_EQ(app.startScene(), MakeBuildList(tmp.path() / "content").front().name);
    if (!anyFixed) {
        EXPECT_EQ(app.startScene(), "Normal2");
    }

    o.scene = "normal10";
    o.frames = 10;
    App ten(o);
    EXPECT_EQ(ten.Run(err), 0) << err.str();
    EXPECT_EQ(ten.levelScene(), "Normal10");
}

// A level of a mode plays inside the gameplay scene, chosen in the stored game as the level list
// would; a run in which it never arrives fails with the reason.
TEST_F(AppTest, ALevelSceneStartsInTheGameplaySceneOrTheRunFails) {
    fs::create_directories(tmp.path() / "content" / "levels");
    WriteFile("content/levels/Normal2.json", R"({"objects": [{"id": "a", "name": "Two"}]})");
    WriteFile("content/levels/Normal3.json", R"({"objects": 5})");
    testing::ScopedEnv env("PEEKARO_CONTENT_DIR", (tmp.path() / "content").string());
    struct Case {
        std::string scene;
        int frames;
        int framesRun;
        int status;
        std::string error;  // the start of the error stream
    };
    // The same good level passes with 10 frames and fails with 2, because the run ended before it
    // arrived. The malformed one is allowed 400 frames but stops at the watch's bound, which the
    // expected text puts at 300.
    const std::vector<Case> cases = {
        {"Normal2", 10, 10, 0, ""},
        {"Normal2", 2, 2, 1,
         "peekaro: --scene Normal2: the run ended after 2 frames, before the level loaded\n"},
        // Given up after a bound of frames, not at the end of the run.
        {"normal3", 400, LevelStartWatch::kFramesToArrive, 1,
         "peekaro: --scene Normal3: the level did not load within 300 frames: Scene \"Normal3\" "
         "failed to load: " +
             (tmp.path() / "content" / "levels" / "Normal3.json").string() + ": objects"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + std::to_string(c.frames));
        err.str("");
        App app(Headless(c.scene, c.frames));
        EXPECT_EQ(app.Run(err), c.status) << err.str();
        // starts_with accepts any text when the expected start is empty, so a good run needs its
        // own check for silence.
        if (c.status == 0) {
            EXPECT_EQ(err.str(), "");
        }
        EXPECT_TRUE(err.str().starts_with(c.error)) << err.str();
        EXPECT_EQ(app.startScene(), "Peekaro");
        EXPECT_EQ(app.levelScene(), c.scene == "normal3" ? "Normal3" : c.scene);
        EXPECT_EQ(app.framesRun(), c.framesRun);
        auto store = KeyValueStore::Open(tmp.path() / "data" / "peekaro.db");
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store->GetInt("ModeType", -1), 0);
        // The index is the level's number less one, Normal2 giving 1 and Normal3 giving 2,
        // although these two are the only files in the folder.
        EXPECT_EQ(store->GetInt(SaveSystem::CurrentLevelIndexKey(ModeType::Normal), -1),
                  c.scene == "Normal2" ? 1 : 2);
    }
}

TEST_F(AppTest, AMalformedLevelFailsWithTheFileAndPath) {
    fs::create_directories(tmp.path() / "content" / "levels");
    std::string path = WriteFile("content/levels/Broken1.json", R"({"objects": 5})");
    testing::ScopedEnv env("PEEKARO_CONTENT_DIR", (tmp.path() / "content").string());
    // Unlike Normal3 above, this level is loaded as the start scene itself, so the error comes
    // before the first frame.
    App app(Headless("Broken1", 2));
    EXPECT_EQ(app.Run(err), 1);
    EXPECT_EQ(err.str().rfind("peekaro: scene \"Broken1\" failed to load: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("Broken1.json"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("objects"), std::string::npos) << err.str();
    EXPECT_EQ(app.framesRun(), 0);
}

TEST_F(AppTest, UnknownSceneListsTheKnownOnesAndCreatesNothing) {
    App app(Headless("Nowhere", 5));
    EXPECT_EQ(app.Run(err), 2);
    EXPECT_NE(err.str().find("peekaro: unknown scene \"Nowhere\"; known scenes: "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("Empty"), std::string::npos);
    EXPECT_NE(err.str().find("Probe"), std::string::npos);
    EXPECT_FALSE(fs::exists(tmp.path() / "data"));
}

TEST_F(AppTest, SceneNamesMatchIgnoringCase) {
    App app(Headless("probe", 2));
    EXPECT_EQ(app.Run(err), 0) << err.str();
    EXPECT_EQ(app.startScene(), "Probe");
    EXPECT_EQ(ProbeComponent::frames.size(), 2u);
}

TEST_F(AppTest, BadInputFileEndsWithTheLineAndCreatesNothing) {
    Options o = Headless("Empty", 5);
    o.inputFile = WriteFile("in.txt", "0 0 began 1 1\n0 0 hover 1 1\n");
    App app(o);
    EXPECT_EQ(app.Run(err), 2);
    EXPECT_EQ(err.str(), "peekaro: " + *o.inputFile +
                             ":2: expected a phase (began, moved, stationary, ended or canceled), "
                             "got \"hover\"\n");
    EXPECT_FALSE(fs::exists(tmp.path() / "data"));
}

TEST_F(AppTest, ScriptedEventsReachInputOnTheirFrames) {
    Options o = Headless("Probe", 6);
    o.screenSize = Vec2(300, 400);
    // Each line starts with the frame, counted from 0, which is also the index into the recorded
    // frames. A touch adds finger, phase and position.
    o.inputFile = WriteFile("in.txt",
                            "# a drag by finger 0 and a key\n"
                            "1 0 began 10 20\n"
                            "2 0 moved 15 25\n"
                            "3 0 ended 15 25\n"
                            "4 key escape\n");
    App app(o);
    ASSERT_EQ(app.Run(err), 0) << err.str();
    const auto& f = ProbeComponent::frames;
    ASSERT_EQ(f.size(), 6u);
    EXPECT_EQ(f[0].screenSize, Vec2(300, 400));
    EXPECT_TRUE(f[0].touches.empty());
    ASSERT_EQ(f[1].touches.size(), 1u);
    EXPECT_EQ(f[1].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[1].touches[0].position, Vec2(10, 20));
    ASSERT_EQ(f[2].touches.size(), 1u);
    EXPECT_EQ(f[2].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(f[2].touches[0].deltaPosition, Vec2(5, 5));
    ASSERT_EQ(f[3].touches.size(), 1u);
    EXPECT_EQ(f[3].touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(f[3].escape);
    EXPECT_TRUE(f[4].escape);
    EXPECT_TRUE(f[5].touches.empty());
    EXPECT_FALSE(f[5].escape);
}

TEST_F(AppTest, HeadlessFramesUseTheFixedStep) {
    // A quarter of a second is far from any real frame time here, so a measured or capped step
    // would show up.
    for (float step : {1.0f / 60.0f, 0.25f}) {
        ProbeComponent::frames.clear();
        Options o = Headless("Probe", 3);
        o.step = step;
        EXPECT_EQ(App(o).Run(err), 0) << err.str();
        ASSERT_EQ(ProbeComponent::frames.size(), 3u);
        for (const auto& f : ProbeComponent::frames) EXPECT_FLOAT_EQ(f.step, step);
    }
}

TEST_F(AppTest, AWindowThatCannotOpenFailsWithAHint) {
    // SDL reads this variable when choosing a video driver; an unknown name makes opening a window
    // fail even on a machine with a display.
    testing::ScopedEnv driver("SDL_VIDEODRIVER", "no-such-driver");
    Options o = Headless("Probe", 3);
    o.headless = false;
    App app(o);
    EXPECT_EQ(app.Run(err), 1);
    EXPECT_EQ(err.str(),
              "peekaro: cannot open a window (is there a display?); run with --headless\n");
    EXPECT_TRUE(ProbeComponent::frames.empty());
}

TEST_F(AppTest, HeadlessWithoutFramesRunsUntilTheEngineQuits) {
    // Updates 0 to 4 run, and the frame that asks to quit is still counted: 5 in all.
    ProbeComponent::quitAtUpdate = 4;
    App app(Headless("Probe", std::nullopt));
    EXPECT_EQ(app.Run(err), 0) << err.str();
    EXPECT_EQ(app.framesRun(), 5);
}

TEST_F(AppTest, AStopRequestQuitsAtTheNextFrame) {
    ProbeComponent::stopAtUpdate = 2;
    App app(Headless("Probe", 100));
    EXPECT_EQ(app.Run(err), 0) << err.str();
    EXPECT_EQ(app.framesRun(), 3);
    // A new run starts without the old request.
    ProbeComponent::frames.clear();
    // With the records cleared the count starts at 0 again, so a trigger left at 2 would stop the
    // second run after 3 frames.
    ProbeComponent::stopAtUpdate = -1;
    App again(Headless("Probe", 4));
    EXPECT_EQ(again.Run(err), 0) << err.str();
    EXPECT_EQ(again.framesRun(), 4);
}

TEST_F(AppTest, ADataDirectoryThatCannotBeMadeFails) {
    Options o = Headless("Empty", 1);
    o.dataDir = WriteFile("occupied", "a file, not a folder");
    App app(o);
    EXPECT_EQ(app.Run(err), 1);
    EXPECT_NE(err.str().find("peekaro: cannot create the data directory " + *o.dataDir),
              std::string::npos)
        << err.str();
}

TEST_F(AppTest, ScreenshotWithoutARendererFailsBeforeRunning) {
    // The writer is shared by the whole process; the one found here is put back so that later
    // tests see it.
    auto installed = HeadlessScreen::GetScreenshotWriter();
    HeadlessScreen::SetScreenshotWriter(nullptr);
    Options o = Headless("Probe", 3);
    o.screenshot = (tmp.path() / "shot.png").string();
    App app(o);
    EXPECT_EQ(app.Run(err), 1);
    HeadlessScreen::SetScreenshotWriter(installed);
    EXPECT_EQ(err.str(), "peekaro: --screenshot " + *o.screenshot +
                             ": screenshots need the renderer, which this build does not have\n");
    EXPECT_TRUE(ProbeComponent::frames.empty());
}

TEST_F(AppTest, TheScreenshotIsTakenAfterTheLastFrame) {
    auto installed = HeadlessScreen::GetScreenshotWriter();
    size_t framesAtShot = 0;
    Vec2 shotSize;
    // This writer captures locals by reference, so it must be replaced before the test returns. It
    // notes how many frames were recorded when called, and fails on purpose for a path ending in
    // bad.png.
    HeadlessScreen::SetScreenshotWriter([&](const std::string& path, Vec2 size, std::string& e) {
        framesAtShot = ProbeComponent::frames.size();
        shotSize = size;
        if (path.ends_with("bad.png")) {
            e = "disk full";
            return false;
        }
        std::ofstream(path) << "png";
        return true;
    });
    Options o = Headless("Probe", 3);
    o.screenSize = Vec2(200, 100);
    o.screenshot = (tmp.path() / "shot.png").string();
    EXPECT_EQ(App(o).Run(err), 0) << err.str();
    EXPECT_TRUE(fs::is_regular_file(*o.screenshot));
    // Checked before the second run, which adds its own frames to the same record.
    EXPECT_EQ(framesAtShot, 3u);
    EXPECT_EQ(shotSize, Vec2(200, 100));

    o.screenshot = (tmp.path() / "bad.png").string();
    EXPECT_EQ(App(o).Run(err), 1);
    HeadlessScreen::SetScreenshotWriter(installed);
    // The stream still holds whatever the first run wrote, so equality also shows that run was
    // silent.
    EXPECT_EQ(err.str(), "peekaro: cannot write the screenshot " + *o.screenshot + ": disk full\n");
}

}  // namespace
}  // namespace peekaro
