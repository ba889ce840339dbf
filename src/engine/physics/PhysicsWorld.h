#pragma once
// The physics world of one engine: a Box2D world without gravity holding one body per
// collider that is in play. Non-trigger colliders are static bodies; triggers are dynamic
// sensors that never move by themselves (they are placed from their transforms), since Box2D
// only makes contacts where one body is dynamic.
//
// Bodies follow their transforms lazily: before a query every collider whose
// Transform::version() changed is moved, and so is every collider added since the last frame
// whose fields were edited. Once per frame (FramePhase::Input) edits of every collider's own
// fields are picked up and the trigger contacts are updated and delivered.
// Use Physics2D for queries; this class is the machinery behind it.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

class b2World;
class b2Body;

namespace peekaro {

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the current engine, created on first use.
    static PhysicsWorld& Get();
    static PhysicsWorld* GetIfExists();

    // The top-drawn collider containing `world` on a layer in `mask`, or null.
    Collider2D* TopOverlap(Vec2 world, uint32_t mask, bool hitTriggers);
    // Every collider containing `world` on a layer in `mask`, top-drawn first.
    std::vector<Collider2D*> Overlaps(Vec2 world, uint32_t mask, bool hitTriggers);

    // Moves every body whose transform changed; with `checkFields` also applies edits of the
    // colliders' fields (size, offset, radius, isTrigger).
    void Sync(bool checkFields);
    // Sync with field checks, Box2D's contact update and delivery of trigger enter/exit.
    void StepContacts();

    size_t colliderCount() const { return entries_.size(); }
    b2World& box2d() { return *world_; }

    // Collider use.
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider, bool keepExits);

    // Engine use: the contact listener queues here.
    struct TriggerEvent {
        Ref<Collider2D> a, b;
        bool enter;
    };
    void QueueTriggerEvent(Collider2D* a, Collider2D* b, bool enter);

  private:
    struct Entry {
        Collider2D* collider = nullptr;
        const Transform* transform = nullptr;
        b2Body* body = nullptr;
        uint64_t version = 0;  // transform version the body was placed at
        Collider2D::Params params;
        ColliderShape shape;
        float z = 0;
    };
    void Place(Entry& e, bool fieldsChanged);
    template <class OnHit>
    void Visit(Vec2 world, uint32_t mask, bool hitTriggers, OnHit&& onHit);
    void DeliverTriggerEvents();

    class ContactListener;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    std::vector<Entry> entries_;
    // Colliders added since the last frame's full sync: their fields are usually set right
    // after AddComponent, so queries check those few for edits too.
    std::vector<Collider2D*> fresh_;
    std::vector<TriggerEvent> pending_;
    uint64_t syncedStamp_ = 0;  // Transform::latestVersion() at the last pass over every body
    Engine* engine_ = nullptr;
    ListenerId hook_ = 0;
    bool delivering_ = false;
};

}  // namespace peekaro
