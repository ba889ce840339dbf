// Every level scene in content/levels: it loads, its data has the shape play relies on, it is fair
// to look at, and the automatic collection plays it to the level-completed panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

#include "app/BuildList.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/SceneFile.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/screens/Autoplay.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "levels/LevelCheck.h"
#include "levels/LevelWriter.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(PEEKARO_SOURCE_DIR) / "content";

// Gives the scene name of each level file: its file name without the extension. The parameterised
// tests take these names and build the path again as name + .json, so levels/Normal1.json is run
// as Normal1.
std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const auto& file : FindLevelFiles(kContent / "levels"))
        names.push_back(file.stem().string());
    return names;
}

// Gives each level test a fresh engine with its own preferences store in a temporary folder, a
// manual clock in place of the real one and a 540 x 960 screen, so no saved progress passes from
// one level to another.
class LevelContentTest : public ::testing::TestWithParam<std::string> {
  protected:
    LevelContentTest() {
        // Preferences and clock are installed globally before the engine is built, so that nothing
        // in it starts on another store or clock.
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
        engine = std::make_unique<Engine>();
        Input::SetScreenSize({540, 960});
        engine->scenes().SetBuildList(MakeBuildList(kContent));
    }
    ~LevelContentTest() override {
        // The reverse of the set-up: the engine goes first, while the clock and the preferences it
        // may use are still installed, and the store is uninstalled before its temporary folder is
        // removed along with dir.
        engine.reset();
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
};

// The parameterised tests cover whichever files are found, so a missing level would only make them
// fewer. This table, 12 + 7 x 6 = 54 names, makes such a gap fail. Extra level files are allowed.
TEST(LevelContent, ShipsTheLevelsOfEveryMode) {
    const auto names = LevelNames();
    const std::pair<const char*, int> modes[] = {{"Normal", 12},
                                                 {"FindCats", 6},
                                                 {"FindBalloons", 6},
                                                 {"FindFruits", 6},
                                                 {"FindEmojis", 6},
                                                 {"FindObjectsLimitedTime", 6},
                                                 {"FindObjectsLimitedMoves", 6},
                                                 {"Premium", 6}};
    for (const auto& [mode, count] : modes)
        for (int n = 1; n <= count; ++n) {
            const std::string name = mode + std::to_string(n);
            EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        }
}

TEST_P(LevelContentTest, DataHasTheShapePlayNeeds) {
    Scene* scene = engine->scenes().CreateScene(GetParam());
    std::string error;
    const std::string file = (kContent / "levels" / (GetParam() + ".json")).string();
    ASSERT_TRUE(serialize::LoadSceneFile(file, *scene, error)) << error;
    // The level tool's rules: kind table order, coins, camera rectangles, sizes, props drawn
    // over findables, overlaps, covers and unlock effects.
    for (const auto& problem : levels::CheckScene(*scene, file)) ADD_FAILURE() << problem.Format();
    PeekaroLevel* level = nullptr;
    for (const auto& o : scene->objects())
        if (auto* l = o->GetComponent<PeekaroLevel>()) level = l;
    ASSERT_TRUE(level);

    // Every kind has a picture for the item list.
    const int kinds = static_cast<int>(level->itemsReferencesList.size());
    for (int k = 0; k < kinds; ++k)
        EXPECT_FALSE(level->itemsReferencesList[size_t(k)].sprite.key.empty()) << "kind " << k;

    // No prop shows a picture of a kind to find: the player could not tell them apart.
    std::set<std::string> kindPictures;
    for (const auto& k : level->itemsReferencesList) kindPictures.insert(k.sprite.key);
    for (const auto& o : scene->objects()) {
        auto* r = o->GetComponent<SpriteRenderer>();
        if (!r || o->GetComponent<DetectableObject>()) continue;
        EXPECT_FALSE(kindPictures.contains(r->sprite.key))
            << o->name << " looks like a findable object (" << r->sprite.key << ")";
    }

    const auto& areas = level->searchAreaList;
    ASSERT_GE(areas.size(), 2u);
    ASSERT_LE(areas.size(), 4u);
    // The camera's widest view shows 20 world units over 960 pixels.
    const float pixelsPerUnitAtWidest = 960.0f / (2 * kMaxZoomByUnlockedAreas.back());
    const int itemsLayer = SortingLayers::NameToId("Items");
    // Highlight rings are hollow and shown only around the object they mark.
    std::set<const SceneObject*> rings;
    for (const auto& o : scene->objects())
        if (auto* d = o->GetComponent<DetectableObject>(); d && d->circleImage)
            rings.insert(d->circleImage->sceneObject());
    // Sprites that could hide an object for good: those on a layer above Items, apart from covers,
    // animated sprites, highlight rings and sprites drawn only outside a mask. Each findable's
    // middle is tested against these below.
    std::vector<SpriteRenderer*> inFront;
    for (const auto& o : scene->objects())
        if (auto* r = o->GetComponent<SpriteRenderer>();
            r && r->sortingLayerID() > itemsLayer && o->layer != kCoverLayer &&
            !o->GetComponent<Animator>() && !rings.contains(o.get()) &&
            r->maskInteraction != SpriteMaskInteraction::VisibleOutsideMask)
            inFront.push_back(r);

    // Shared by all areas, so an object listed in two areas is caught as well as one listed twice
    // in the same area.
    std::set<const DetectableObject*> seen;
    for (size_t a = 0; a < areas.size(); ++a) {
        SCOPED_TRACE("area " + std::to_string(a));
        const SearchArea& area = areas[a];
        int findable = 0, coins = 0;
        std::set<int> areaKinds;
        for (const auto& ref : area.detectableObjectsList) {
            ASSERT_TRUE(ref);
            const DetectableObject* d = ref.get();
            EXPECT_TRUE(seen.insert(d).second) << d->sceneObject()->name << " is listed twice";
            const SceneObject* o = d->sceneObject();
            EXPECT_EQ(o->layer, kDetectableLayer) << o->name;
            const Vec3 p = d->transform()->position();
            auto* box = d->GetComponent<BoxCollider2D>();
            ASSERT_TRUE(box) << o->name;
            // The magnifier's ring: the object's own, hidden until it is used.
            ASSERT_TRUE(d->circleImage) << o->name << " has no highlight ring";
            const SceneObject* ring = d->circleImage->sceneObject();
            EXPECT_FALSE(ring->activeSelf()) << o->name << "'s ring shows from the start";
            EXPECT_EQ(ring->transform()->parent(), d->transform()) << o->name;
            auto* ringPicture = ring->GetComponent<SpriteRenderer>();
            EXPECT_TRUE(ringPicture && ringPicture->sortingLayerID() > itemsLayer) << o->name;
            // At the widest view 960 pixels cover 20 units, 48 pixels a unit, so the 28 pixels
            // asked for below mean that the box's smaller side, once scaled, is at least about
            // 0.58 units.
            const float tapPixels = std::min(box->size.x, box->size.y) *
                                    d->transform()->lossyScale().x * pixelsPerUnitAtWidest;
            EXPECT_GE(tapPixels, 28.0f) << o->name << " is too small to tap at the widest view";
            // Coins are counted separately and skip the checks of kind, picture and hidden middle
            // that follow; layer, collider, ring and tap size have already been checked for them
            // too.
            if (d->IsCoin()) {
                ++coins;
                continue;
            }
            ++findable;
            // A failed EXPECT lets the test go on, so the range is tested again below before the
            // index is used on the item list.
            EXPECT_GE(d->uniqueIndex, 0) << o->name;
            EXPECT_LT(d->uniqueIndex, kinds) << o->name;
            areaKinds.insert(d->uniqueIndex);
            // The item list shows the kind's picture: it must be the object's own.
            if (d->uniqueIndex >= 0 && d->uniqueIndex < kinds) {
                auto* picture = d->GetComponent<SpriteRenderer>();
                ASSERT_TRUE(picture) << o->name;
                EXPECT_EQ(picture->sprite.key,
                          level->itemsReferencesList[size_t(d->uniqueIndex)].sprite.key)
                    << o->name << " does not look like its entry in the item list";
            }
            for (SpriteRenderer* r : inFront) {
                const Rect rb = r->bounds();
                // The comparisons are strict: a sprite whose edge runs exactly through the
                // object's position does not count as hiding it, and one that covers only the
                // object's rim passes too.
                EXPECT_FALSE(p.x > rb.x && p.x < rb.x + rb.width && p.y > rb.y &&
                             p.y < rb.y + rb.height)
                    << o->name << " has its middle hidden by " << r->sceneObject()->name;
            }
        }
        // These minimums hold for each area by itself; the ten findables do not include coins, and
        // the kinds must be at least three different ones.
        EXPECT_GE(findable, 10);
        EXPECT_GE(areaKinds.size(), 3u);
        EXPECT_GE(coins, 1);
    }
}

// A tap on the scene that finds nothing is judged a miss only where it hits something on the
// detected layer: every point of every area's picture must.
TEST_P(LevelContentTest, EveryTapOnAnAreasPictureIsJudged) {
    Scene* scene = engine->scenes().CreateScene(GetParam());
    std::string error;
    const std::string file = (kContent / "levels" / (GetParam() + ".json")).string();
    ASSERT_TRUE(serialize::LoadSceneFile(file, *scene, error)) << error;
    const PeekaroLevel* level = nullptr;
    for (const auto& o : scene->objects())
        if (auto* l = o->GetComponent<PeekaroLevel>()) level = l;
    ASSERT_TRUE(level);
    engine->Step(1.0f / 60.0f);
    Physics2D::SyncTransforms();
    const uint32_t detected = LayerMask::Of(kDetectableLayer);
    for (size_t a = 0; a < level->searchAreaList.size(); ++a) {
        // Areas stand side by side, centred on the x axis at steps of their width.
        const float w = levels::kAreaWidth, h = levels::kAreaHeight;
        const float cx = w * static_cast<float>(a);
        constexpr int kSteps = 20;
        int missed = 0;
        for (int i = 0; i < kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) {
                // Samples sit in the middle of a 20 x 20 grid's cells, 400 an area. Across the
                // width they run from 2.5% to 97.5%, so none falls on the border shared with the
                // next area, where a neighbour's collider might answer.
                const Vec2 p{cx - w / 2 + w * (static_cast<float>(i) + 0.5f) / kSteps,
                             -h / 2 + h * (static_cast<float>(j) + 0.5f) / kSteps};
                missed += Physics2D::OverlapPoint(p, detected) == nullptr;
            }
        EXPECT_EQ(missed, 0) << "points of area " << a << " where a tap is not judged";
    }
}

TEST_P(LevelContentTest, AutoCollectsToCompletion) {
    auto level = ParseLevelSceneName(GetParam());
    ASSERT_TRUE(level);
    PrepareAutoplay(*level);
    std::string error;
    ASSERT_TRUE(engine->scenes().LoadSceneNow("Peekaro", LoadSceneMode::Single, &error)) << error;
    SceneObject* o = engine->scenes().persistentScene().CreateObject("Autoplay");
    auto* driver = o->AddComponent<AutoplayDriver>();
    driver->level = *level;
    driver->levelName = GetParam();
    // The driver has a frame limit of its own. The ten extra frames leave it room to reach that
    // limit and give its reason, so a stuck level can fail with a message rather than as a loop
    // that just ended.
    for (int frame = 0; frame < driver->frameCap + 10 && !driver->finished(); ++frame)
        engine->Step(1.0f / 60.0f);
    ASSERT_TRUE(driver->finished());
    EXPECT_TRUE(driver->succeeded()) << driver->failure();
    // Every area opened and every object of every area was found on the way.
    const AutoplayDriver::Outcome& outcome = driver->outcome();
    EXPECT_EQ(outcome.areasUnlocked, outcome.areas);
    EXPECT_EQ(outcome.found, outcome.total);
    EXPECT_GE(outcome.areas, 2);
    EXPECT_GT(outcome.total, 0);
    // Finishing the level has to move the stored progress on by one: a level with index 0 expects
    // 1. The default of 0 would come back if nothing had been saved, and would fail the test.
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(level->mode, 0), level->levelIndex + 1);
}

// Each file stem becomes both the parameter and the test's name, and GoogleTest accepts only
// letters, digits and underscores there, so level file names have to keep to these.
INSTANTIATE_TEST_SUITE_P(Levels, LevelContentTest, ::testing::ValuesIn(LevelNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace peekaro
