/*
 * Looks up TweenAnimation by name in the component registry, adds it to an object, fills its
 * fields from JSON and invokes its operations by name. ReadFields carries the JSON into the
 * component, and the LoadContext holds the error text of a failed read. The object is deactivated
 * before the component is added, so enabling comes after the fields are in place.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"

namespace peekaro {
namespace {

using serialize::ComponentRegistry;
using serialize::Json;
using serialize::LoadContext;

class TweenAnimationRegistryTest : public testing::TweenFixture {
  protected:
    // Reads every key of `fields` into the component the way a scene file would.
    bool ReadFields(const serialize::ComponentType& type, Component& c, const Json& fields,
                    LoadContext& ctx) {
        for (const auto& [key, value] : fields.items()) {
            const serialize::FieldInfo* f = type.FindField(key);
            // An unregistered key ends the read at once, with no message added here; the fields
            // read before it keep their new values.
            if (!f) return false;
            // Has to stay alive across the read: it puts the key on the context's path, so that an
            // error can say which field was bad.
            auto scope = ctx.Key(key);
            if (!f->read(c, value, ctx)) return false;
        }
        return true;
    }
};

TEST_F(TweenAnimationRegistryTest, SceneFilesConfigureAndBindIt) {
    const serialize::ComponentType* type = ComponentRegistry::Instance().Find("TweenAnimation");
    ASSERT_NE(type, nullptr);
    SceneObject* o = Make("badge");
    o->SetActive(false);
    Component* c = type->AddTo(*o);
    ASSERT_NE(c, nullptr);
    auto* a = dynamic_cast<TweenAnimation*>(c);
    ASSERT_NE(a, nullptr);

    LoadContext ctx;
    const Json fields = Json::parse(R"({
        "animationType": "Scale", "endValue": [2, 2, 1], "duration": 0.5, "delay": 0.25,
        "ease": "InOutBack", "loops": -1, "loopType": "Yoyo", "isRelative": true,
        "isIndependentUpdate": true, "autoPlay": false, "autoKill": false, "id": "pulse",
        "endFloat": 0.5
    })");
    ASSERT_TRUE(ReadFields(*type, *a, fields, ctx)) << ctx.error();
    EXPECT_EQ(a->animationType, TweenAnimationType::Scale);
    EXPECT_EQ(a->endValue, Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(a->duration, 0.5f);
    EXPECT_FLOAT_EQ(a->delay, 0.25f);
    EXPECT_EQ(a->ease, Ease::InOutBack);
    EXPECT_EQ(a->loops, -1);
    EXPECT_EQ(a->loopType, LoopType::Yoyo);
    EXPECT_TRUE(a->isRelative);
    EXPECT_TRUE(a->isIndependentUpdate);
    EXPECT_FALSE(a->autoPlay);
    EXPECT_FALSE(a->autoKill);
    EXPECT_EQ(a->id, "pulse");

    // Enabling must not start a run, since the JSON turned autoPlay off. The run checked below
    // therefore comes from the invoked Play.
    o->SetActive(true);
    EXPECT_FALSE(a->IsPlaying());
    for (const char* op : {"Play", "Pause", "Restart", "Stop", "Rewind", "Complete"})
        EXPECT_NE(type->FindOperation(op), nullptr) << op;
    type->FindOperation("Play")->invoke(*a, nullptr);
    EXPECT_TRUE(a->IsPlaying());
    type->FindOperation("Stop")->invoke(*a, nullptr);
    // Stop ends the tween altogether: its handle goes inactive, where a pause would keep it.
    EXPECT_FALSE(a->tween().IsActive());
}

TEST_F(TweenAnimationRegistryTest, UnknownEaseIsAClearError) {
    const serialize::ComponentType* type = ComponentRegistry::Instance().Find("TweenAnimation");
    ASSERT_NE(type, nullptr);
    SceneObject* o = Make();
    o->SetActive(false);
    auto* a = dynamic_cast<TweenAnimation*>(type->AddTo(*o));
    ASSERT_NE(a, nullptr);
    LoadContext ctx;
    EXPECT_FALSE(ReadFields(*type, *a, Json::parse(R"({"ease": "OutWobble"})"), ctx));
    EXPECT_NE(ctx.error().find("ease"), std::string::npos) << ctx.error();
    EXPECT_NE(ctx.error().find("OutWobble"), std::string::npos) << ctx.error();
    // OutQuad is what the field holds by default, so the failed read has not changed it.
    EXPECT_EQ(a->ease, Ease::OutQuad);
}

}  // namespace
}  // namespace peekaro
