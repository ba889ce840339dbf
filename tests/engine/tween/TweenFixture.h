#pragma once
// A fresh engine with one running scene per test, and a small drawable stand-in that the colour
// and fill tweens can act on.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Graphic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace peekaro::testing {

// What an Image is to the tweens: a colour and a fill amount.
class Swatch : public Component, public ColorTarget, public FillTarget {
  public:
    const char* TypeName() const override { return "Swatch"; }
    peekaro::Color GetColor() const override { return color; }
    void SetColor(peekaro::Color c) override { color = c; }
    float GetFillAmount() const override { return fill; }
    void SetFillAmount(float amount) override { fill = amount; }

    peekaro::Color color = peekaro::Color::White();
    float fill = 1;
};

class TweenFixture : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void TearDown() override { Time::SetTimeScale(1); }

    SceneObject* Make(std::string name = "object") { return scene->CreateObject(std::move(name)); }
    void Frames(int n) { engine.RunFrames(n, kStep); }

    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Tweens");
};

}  // namespace peekaro::testing
