#pragma once
// Components and prefabs that the scene-file tests place, and a fixture with a running scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro::testing {

// The components, enumeration and prefabs below, registered once by the test program.
void RegisterTestComponents();

enum class Mood { Calm, Happy, Angry };

// Counts operations called by bindings.
class Counter : public Component {
  public:
    const char* TypeName() const override { return "Counter"; }
    void Hit() { hits += step; }
    void Add(int32_t n) { hits += n; }
    void Pair(int32_t a, int32_t b) {
        lastA = a;
        lastB = b;
    }
    void Word(std::string w) { lastWord = std::move(w); }
    void Report() const { ++reports; }

    int32_t step = 1;
    int32_t hits = 0;
    int32_t lastA = 0, lastB = 0;
    std::string lastWord;
    mutable int reports = 0;
};

// A component with a field of every kind a scene file can set.
class Probe : public Component {
  public:
    const char* TypeName() const override { return "Probe"; }
    void Awake() override {
        ++awakeCalls;
        countAtAwake = count;
        otherAtAwake = other.get();
    }
    void OnDestroy() override { ++destroyCalls; }

    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    double weight = 0;
    std::string label;
    Vec2 offset;
    Vec3 point;
    Color tint;
    Rect area;
    Mood mood = Mood::Calm;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::vector<Ref<SceneObject>> friends;
    Ref<SceneObject> other;
    Ref<Transform> anchor;
    Ref<Counter> counter;
    Ref<Component> anyComponent;
    GameEvent onPoke;
    IntPairEvent onPair;
    StringEvent onWord;

    // Behind setters.
    int32_t level() const { return level_; }
    void SetLevel(int32_t v) {
        level_ = v;
        ++levelSets;
    }
    int levelSets = 0;
    Vec2 aim;
    int aimSets = 0;
    Ref<SceneObject> watched;
    bool watchedWasResolvedWhenSet = false;

    int32_t countAtAwake = -1;
    SceneObject* otherAtAwake = nullptr;
    static inline int awakeCalls = 0;
    static inline int destroyCalls = 0;

  private:
    int32_t level_ = 0;
};

// Registered but cannot be placed.
class AbstractPart : public Component {
  public:
    virtual void Use() = 0;
};

// A running scene for each test, and loading from text.
class SerializeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::awakeCalls = 0;
        Probe::destroyCalls = 0;
    }
    bool Load(const std::string& text, std::string& error, Scene* into = nullptr,
              const char* label = "levels/Test.json") {
        serialize::Json doc;
        if (!serialize::ParseSceneText(text, label, doc, error)) return false;
        return serialize::LoadSceneJson(doc, label, into ? *into : *scene, error);
    }
    // Loads text that must be valid.
    void LoadOk(const std::string& text, Scene* into = nullptr) {
        std::string error;
        ASSERT_TRUE(Load(text, error, into)) << error;
    }
    // The object whose name is `name`, failing the test when there is none.
    SceneObject* Obj(const std::string& name, Scene* in = nullptr) {
        SceneObject* o = (in ? in : scene)->FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return o;
    }

    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Test");
};

}  // namespace peekaro::testing
