/*
 * Gives the tests a fixture that loads JSON scene text into an empty scene, steps the engine and
 * finds objects by name, along with pose comparisons that allow for float error. A test usually
 * calls Load, then Frames, then the finders. The log capture spans the whole test, so lines
 * written during loading count too.
 */
#pragma once
// A running engine with one scene per test, scenes loaded from scene-file text, and helpers to
// read prop placements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/serialize/SceneFile.h"
#include "game/leveldata/AutoLevelDataFetcher.h"
#include "game/leveldata/LeveDataFetcherAndGeneratorWithSO.h"
#include "game/leveldata/LevelData.h"

namespace peekaro::testing {

class LevelDataTest : public ::testing::Test {
  protected:
    // A failed ASSERT here leaves Load, not the test that called it.
    void Load(const std::string& text) {
        serialize::Json doc;
        std::string error;
        ASSERT_TRUE(serialize::ParseSceneText(text, "layout.json", doc, error)) << error;
        ASSERT_TRUE(serialize::LoadSceneJson(doc, "layout.json", *scene, error)) << error;
    }
    SceneObject* Obj(const std::string& name) {
        SceneObject* o = scene->FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }
    // Null when the object is absent, which Obj has by then recorded as a failure, or when it has
    // no such component.
    LeveDataFetcherAndGeneratorWithSO* Fetcher(const std::string& objectName) {
        SceneObject* o = Obj(objectName);
        return o ? o->GetComponent<LeveDataFetcherAndGeneratorWithSO>() : nullptr;
    }
    void Frames(int n) { engine.RunFrames(n); }
    // Lines of the fetcher and generator, in the order written.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& l : capture.Lines()) out.push_back(l.text);
        return out;
    }
    // Root names need not be unique, so this returns every match. No match gives an empty vector
    // and no failure, which lets tests check that nothing was made.
    std::vector<SceneObject*> Roots(const std::string& name) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : scene->GetRootObjects())
            if (o->name == name) out.push_back(o);
        return out;
    }

    // Declared before the engine, so it is constructed first and destroyed last.
    log::Capture capture;
    Engine engine;
    // Initialized from engine, so it has to stay below it.
    Scene* scene = engine.scenes().CreateScene("Layout");
};

inline void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The same rotation (q and -q are one rotation).
inline void ExpectSameRotation(Quat a, Quat b, float tolerance = 1e-4f) {
    // For unit quaternions this is the cosine of half the angle between them, up to sign.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    EXPECT_NEAR(std::fabs(dot), 1.0f, tolerance)
        << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y
        << ", " << b.z << ", " << b.w << ")";
}

}  // namespace peekaro::testing
