/*
 * Supplies the fixture that the physics tests derive from or alias. Draw order provider, trigger
 * setting and layer names are static, so the fixture restores them around each test, while engine
 * and scene are members built anew each time.
 */
#pragma once
// A fresh engine with one running scene, and helpers that place colliders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"

namespace peekaro::testing {

class PhysicsTest : public ::testing::Test {
  protected:
    std::vector<std::string> log;  // before the engine: listeners may write while it shuts down
    Engine engine;
    // Must stay declared after engine, since members are initialised in order and this one uses
    // it.
    Scene* scene = engine.scenes().CreateScene("Physics");

    PhysicsTest() { Physics2D::SetDrawOrderProvider(nullptr); }
    ~PhysicsTest() override {
        Physics2D::SetDrawOrderProvider(nullptr);
        // Tests may switch this off and rely on it being turned back on here.
        Physics2D::queriesHitTriggers = true;
        Layers::ResetNames();
    }

    BoxCollider2D* Box(const std::string& name, Vec3 position, Vec2 size, int layer = 0,
                       Transform* parent = nullptr) {
        SceneObject* o = scene->CreateObject(name, parent);
        o->layer = layer;
        o->transform()->SetPosition(position);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }

    // Turns a miss into "(none)", so tables can compare hits and misses as plain strings.
    static std::string NameOf(const Collider2D* c) {
        return c ? c->sceneObject()->name : std::string("(none)");
    }
};

}  // namespace peekaro::testing
