/*
 * Checks when contacts between trigger colliders are reported, and to whom. The fixture keeps a
 * trigger sensor clear of a solid wall and puts a listener on each object; both listeners append
 * to one log, so a comparison covers the order of the calls as well as their number. A test moves,
 * scales, disables or destroys something, runs frames and reads the log, clearing it between steps
 * so that old entries don't count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/TriggerListener.h"

namespace peekaro::testing {
namespace {

// Writes "<owner> enter <other>" / "<owner> exit <other>" for every trigger call.
class TriggerLog : public Component, public TriggerListener {
  public:
    // The vector is borrowed, not owned, so it must outlive this component.
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    const char* TypeName() const override { return "TriggerLog"; }
    void OnTriggerEnter2D(Collider2D* other) override { Note("enter", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

  private:
    // Both names are read during the call, so `other` and its object must still exist when an exit
    // is delivered.
    void Note(const char* what, Collider2D* other) {
        log_->push_back(sceneObject()->name + " " + what + " " + other->sceneObject()->name);
    }
    std::vector<std::string>* log_;
};

// Moves its object to a target in Update of a chosen frame, as a tween or a script would.
class MoveAtFrame : public Component {
  public:
    int framesLeft = -1;
    Vec3 target{};
    void Update() override {
        // The post-decrement makes the move happen once. Starting from 1, the first Update sees 1
        // and leaves 0, the second sees 0, moves and leaves -1, and from then on the first test
        // fails. The default of -1 therefore means no move.
        if (framesLeft >= 0 && framesLeft-- == 0) transform()->SetPosition(target);
    }
};

class TriggerTest : public PhysicsTest {
  protected:
    BoxCollider2D* sensor = nullptr;
    BoxCollider2D* wall = nullptr;

    TriggerTest() {
        sensor = Box("sensor", {-10, 0, 0}, {1, 1});
        sensor->isTrigger = true;
        sensor->sceneObject()->AddComponent<TriggerLog>(&log);
        wall = Box("wall", {0, 0, 0}, {2, 2});
        wall->sceneObject()->AddComponent<TriggerLog>(&log);
    }
    using Log = std::vector<std::string>;
};

TEST_F(TriggerTest, SensorMovedOntoAndOffAnotherColliderRaisesEnterThenExit) {
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());

    // The sensor now spans x 0 to 1, inside the wall's -1 to 1.
    sensor->transform()->SetPosition({0.5f, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor enter wall", "wall enter sensor"}));

    log.clear();
    sensor->transform()->SetPosition({0.8f, 0.2f, 0});  // still touching: nothing new
    engine.RunFrames(3);
    EXPECT_TRUE(log.empty());

    sensor->transform()->SetPosition({10, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor exit wall", "wall exit sensor"}));
}

TEST_F(TriggerTest, MovesMadeDuringAFrameAreSeenAtTheStartOfTheNext) {
    auto* mover = sensor->sceneObject()->AddComponent<MoveAtFrame>();
    mover->target = {0, 0, 0};
    mover->framesLeft = 1;  // moves during the second frame's Update
    // Contacts for the second frame were settled before its Update moved the sensor, so the log
    // stays empty until the third frame.
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor enter wall", "wall enter sensor"}));
}

TEST_F(TriggerTest, ScalingASensorKeepsItsContactAndCanEndIt) {
    sensor->transform()->SetPosition({1.4f, 0, 0});  // reaches into the wall by 0.1
    engine.RunFrames(1);
    ASSERT_EQ(log.size(), 2u);
    log.clear();
    // The half width grows to 0.55 and the near edge goes from 0.9 to 0.85. The changed shape must
    // not show up as an exit followed by a new enter.
    sensor->transform()->SetLocalScale({1.1f, 1.1f, 1});
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
    // With a half width of 0.25 the near edge is at 1.15, past the wall's edge at 1.
    sensor->transform()->SetLocalScale({0.5f, 0.5f, 1});  // now clear of the wall
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor exit wall", "wall exit sensor"}));
}

TEST_F(TriggerTest, DisablingATouchingColliderRaisesExitAtTheNextFrame) {
    sensor->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(1);
    log.clear();
    wall->SetEnabled(false);
    // SetEnabled makes no listener call itself; the exit waits for the next frame.
    EXPECT_TRUE(log.empty());
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor exit wall", "wall exit sensor"}));
    log.clear();
    wall->SetEnabled(true);
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor enter wall", "wall enter sensor"}));
}

TEST_F(TriggerTest, DestroyedPartnerIsNeverHandedOver) {
    sensor->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(1);
    log.clear();
    Destroy(sensor);  // the collider only; the object and its listener stay
    engine.RunFrames(3);
    // The message is evaluated when the check fails, and the log then has an entry for front() to
    // return.
    EXPECT_TRUE(log.empty()) << log.front();  // its exits went with it

    BoxCollider2D* second = Box("second", {0, 0, 0}, {1, 1});
    second->isTrigger = true;
    engine.RunFrames(1);
    // `second` has no listener of its own, so one line is expected instead of the usual pair.
    EXPECT_EQ(log, (Log{"wall enter second"}));
    log.clear();
    // Disabling first is what leaves an exit to deliver; destroying a touching collider outright,
    // as above, drops it.
    second->SetEnabled(false);
    Destroy(second->sceneObject());  // still there when the next frame delivers
    engine.RunFrames(2);
    EXPECT_EQ(log, (Log{"wall exit second"}));
}

TEST_F(TriggerTest, TwoTriggersTouchAndSolidsDoNot) {
    wall->isTrigger = true;
    BoxCollider2D* solidA = Box("solidA", {20, 0, 0}, {2, 2});
    BoxCollider2D* solidB = Box("solidB", {20.5f, 0, 0}, {2, 2});
    // The solids overlap from the start, and their listeners would log any call wrongly made for
    // them.
    solidA->sceneObject()->AddComponent<TriggerLog>(&log);
    solidB->sceneObject()->AddComponent<TriggerLog>(&log);
    sensor->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(1);
    EXPECT_EQ(log, (Log{"sensor enter wall", "wall enter sensor"}));

    log.clear();
    wall->isTrigger = false;  // a field edit: the contact is rebuilt once
    engine.RunFrames(1);
    engine.RunFrames(1);
    // Whatever the rebuild logged is thrown away; the check is that the contact then stays quiet,
    // since the sensor is still a trigger.
    log.clear();
    engine.RunFrames(3);
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(TriggerTest, InactiveObjectsHearNothing) {
    wall->sceneObject()->SetActive(false);
    sensor->transform()->SetPosition({0, 0, 0});
    engine.RunFrames(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace peekaro::testing
