#pragma once
// A fresh engine with one running scene per test, and a component that records its lifecycle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace peekaro::testing {

using Calls = std::vector<std::string>;

// Writes "<label>.<Call>" into a shared list for every lifecycle call it receives.
class Recorder : public Component {
  public:
    Recorder(Calls* calls, std::string label) : calls_(calls), label_(std::move(label)) {}
    const char* TypeName() const override { return "Recorder"; }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        if (recordUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool recordUpdates = false;
    int updates = 0;

  private:
    void Note(const char* what) { calls_->push_back(label_ + "." + what); }
    Calls* calls_;
    std::string label_;
};

class EngineTest : public ::testing::Test {
  protected:
    Calls calls;  // declared first: components still record while the engine shuts down
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Test");
    void Frames(int n) { engine.RunFrames(n); }
};

}  // namespace peekaro::testing
