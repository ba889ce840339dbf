/*
 * Mirrors each enabled collider as one Box2D body and uses Box2D for overlap alone: point queries
 * and trigger contacts, with no motion simulated. Add and Remove keep entries_ and the colliders'
 * slot_ in step, Sync compares transforms and fields with what each entry recorded, and Place
 * writes the differences to the body. Queries run a light Sync and then search the world. Each
 * frame StepContacts runs a full Sync, steps the world so that the contact listener queues enters
 * and exits, and then delivers them to TriggerListener components.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/TriggerListener.h"

namespace peekaro {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Delivery rounds per frame; a listener that keeps toggling colliders cannot spin forever.
constexpr int kMaxDeliveryRounds = 8;

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The shape object must already match s.kind, since the casts are unchecked, and None must not be
// passed: it would take the circle branch. The box angle is 0 because the body carries the
// rotation.
void WriteShape(b2Shape* shape, const ColliderShape& s) {
    if (s.kind == ColliderShape::Kind::Box) {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(s.halfExtents.x, s.halfExtents.y,
                                                      b2Vec2(s.center.x, s.center.y), 0.0f);
    } else {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(s.center.x, s.center.y);
        circle->m_radius = s.radius;
    }
}

b2Fixture* CreateFixture(b2Body* body, const ColliderShape& s, bool sensor, Collider2D* owner) {
    b2FixtureDef def;
    def.isSensor = sensor;
    def.density = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner);
    // Stack shapes are enough, as Box2D clones the shape into the fixture.
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == ColliderShape::Kind::Box) {
        WriteShape(&box, s);
        def.shape = &box;
    } else {
        WriteShape(&circle, s);
        def.shape = &circle;
    }
    return body->CreateFixture(&def);
}

// Top-drawn first: draw order, then nearer the camera (smaller z), then created later.
struct DrawnAbove {
    // Refers to the static provider in Physics2D, which must not be replaced while a query is
    // ranking hits.
    const Physics2D::DrawOrderProvider& provider;
    bool operator()(const std::pair<Collider2D*, float>& a,
                    const std::pair<Collider2D*, float>& b) const {
        if (provider) {
            int64_t da = provider(*a.first), db = provider(*b.first);
            if (da != db) return da > db;
        }
        if (a.second != b.second) return a.second < b.second;
        // Creation orders are unique, so two different colliders do not tie here.
        return a.first->creationOrder() > b.first->creationOrder();
    }
};

}  // namespace

// Only queues what Box2D reports. The world is locked during a step and bodies cannot be created
// or destroyed then, so listeners that toggle colliders have to run later.
class PhysicsWorld::ContactListener : public b2ContactListener {
  public:
    explicit ContactListener(PhysicsWorld& owner) : owner_(owner) {}
    void BeginContact(b2Contact* c) override { Queue(c, true); }
    void EndContact(b2Contact* c) override { Queue(c, false); }

  private:
    void Queue(b2Contact* c, bool enter) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        // One sensor is enough: a trigger against a solid collider and two triggers against each
        // other both report.
        if (!a->IsSensor() && !b->IsSensor()) return;
        owner_.QueueTriggerEvent(ColliderOf(a), ColliderOf(b), enter);
    }
    PhysicsWorld& owner_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      listener_(std::make_unique<ContactListener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetAllowSleeping(false);
    world_->SetAutoClearForces(false);  // no forces are ever applied; spares a pass per step
    // Kept so that the destructor removes the hook from this same engine, whichever one is current
    // by then.
    engine_ = &Engine::Current();
    // Start of the frame: what tweens and LateUpdate moved in the previous frame is in place,
    // and the callbacks land before this frame's Update.
    hook_ = engine_->AddFrameHook(FramePhase::Input, [this] { StepContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemoveFrameHook(hook_);
    // From here on, tearing down the world can queue no events into this object.
    world_->SetContactListener(nullptr);
    for (Entry& e : entries_) {
        // Colliders may outlive the world; with world_ null, their OnDisable and destructor leave
        // it alone.
        e.collider->world_ = nullptr;
        e.collider->slot_ = -1;
    }
    entries_.clear();
    world_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().System<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::GetIfExists() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::Add(Collider2D* collider) {
    if (collider->world_) return;
    const bool trigger = collider->isTrigger;
    b2BodyDef def;
    // Box2D makes contacts only where at least one body is dynamic. Triggers are therefore dynamic
    // and meet everything, while solid colliders stay static and cost no contacts among
    // themselves.
    def.type = trigger ? b2_dynamicBody : b2_staticBody;
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(collider);

    Entry e;
    e.collider = collider;
    e.transform = collider->transform();
    e.body = world_->CreateBody(&def);
    collider->world_ = this;
    collider->slot_ = static_cast<int32_t>(entries_.size());
    entries_.push_back(e);
    // Passing true fills in the entry's params and creates the fixture. It works on the stored
    // entry, because push_back copied e.
    Place(entries_.back(), true);
    // Public fields are often set just after a component is added, so Sync rechecks these
    // colliders even before a query, until the next full pass.
    fresh_.push_back(collider);
}

void PhysicsWorld::Remove(Collider2D* collider, bool keepExits) {
    if (collider->world_ != this || collider->slot_ < 0) return;
    const size_t slot = static_cast<size_t>(collider->slot_);
    // Destroying the body ends its contacts; touching triggers queue their exits.
    world_->DestroyBody(entries_[slot].body);
    // Fills the hole with the last entry so that removal moves just one. With three entries,
    // removing slot 0 moves slot 2 there and its collider's slot_ becomes 0. Slots and Entry
    // references are thus not stable across a Remove.
    if (slot + 1 != entries_.size()) {
        entries_[slot] = entries_.back();
        entries_[slot].collider->slot_ = static_cast<int32_t>(slot);
    }
    entries_.pop_back();
    // Sync indexes entries_ by the slot_ of each fresh collider, so one with slot -1 must not stay
    // in the list.
    std::erase(fresh_, collider);
    collider->world_ = nullptr;
    collider->slot_ = -1;
    // Exits of a disabled collider wait for the next frame's delivery like every other
    // contact change, so no callback runs inside a deactivation or a scene's teardown; the
    // exits of a collider that is going away are dropped with it.
    if (!keepExits)
        std::erase_if(pending_, [collider](const TriggerEvent& ev) {
            return ev.a.get() == collider || ev.b.get() == collider;
        });
}

// Brings one body in line with its collider. fieldsChanged must be true when the params differ
// from the recorded ones; a pure move skips the type and sensor work. Ending a contact here just
// queues an exit, so no listener runs while Sync is walking entries_.
void PhysicsWorld::Place(Entry& e, bool fieldsChanged) {
    Collider2D* c = e.collider;
    const Transform* t = e.transform;
    // Recorded before the early return below, so a non-finite position is warned about once per
    // transform change and not at each Sync.
    e.version = t->version();
    const Vec3 position = t->position();
    const Vec3 scale = t->lossyScale();
    e.z = position.z;
    float angle = t->rotation().EulerZ() * kDegreesToRadians;
    if (!std::isfinite(angle)) angle = 0.0f;

    if (fieldsChanged) {
        Collider2D::Params params = c->CurrentParams();
        const b2BodyType type = params.isTrigger ? b2_dynamicBody : b2_staticBody;
        if (e.body->GetType() != type) e.body->SetType(type);
        b2Fixture* f = e.body->GetFixtureList();
        if (f && f->IsSensor() != params.isTrigger) {
            e.body->DestroyFixture(f);
            f = nullptr;
            // Makes the comparison below see a difference, so the fixture is built again with the
            // new sensor flag.
            e.shape = {};
        }
        e.params = params;
    }
    ColliderShape shape = c->LocalShape({scale.x, scale.y});
    if (shape != e.shape) {
        b2Fixture* f = e.body->GetFixtureList();
        // The body stays without a fixture: the collider is still in the world but cannot be hit,
        // and gets a fixture again once its size is valid.
        if (shape.kind == ColliderShape::Kind::None) {
            if (f) e.body->DestroyFixture(f);
        } else if (!f || f->GetShape()->GetType() != (shape.kind == ColliderShape::Kind::Box
                                                          ? b2Shape::e_polygon
                                                          : b2Shape::e_circle)) {
            if (f) e.body->DestroyFixture(f);
            CreateFixture(e.body, shape, e.params.isTrigger, c);
        } else {
            // Resized in place, so a trigger being scaled keeps its contacts.
            WriteShape(f->GetShape(), shape);
        }
        e.shape = shape;
    }
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        log::Warning("Physics2D: {} has a non-finite position; its collider stays where it was",
                     c->sceneObject() ? c->sceneObject()->name : std::string("a collider"));
        return;
    }
    // Also refits the broadphase boxes to a shape changed in place.
    e.body->SetTransform(b2Vec2(position.x, position.y), angle);
}

// With checkFields, compares the fields and transform of each entry; this is the once-a-frame
// pass. Without it, looks at the fields of fresh colliders only and returns at once if no
// transform has changed, which keeps repeated queries cheap.
void PhysicsWorld::Sync(bool checkFields) {
    const uint64_t stamp = Transform::latestVersion();
    if (checkFields) {
        // The loop below checks the fields of all entries, these included.
        fresh_.clear();
    } else {
        for (Collider2D* c : fresh_) {
            Entry& e = entries_[static_cast<size_t>(c->slot_)];
            if (!(e.params == c->CurrentParams())) Place(e, true);
        }
        if (stamp == syncedStamp_) return;  // no transform anywhere changed since the last pass
    }
    for (Entry& e : entries_) {
        const bool fieldsChanged = checkFields && !(e.params == e.collider->CurrentParams());
        if (fieldsChanged || e.transform->version() != e.version) Place(e, fieldsChanged);
    }
    syncedStamp_ = stamp;
}

// Calls onHit with the collider and its recorded z for each match, in no useful order; callers do
// the ranking. onHit must not add or remove colliders, as the search is still running over the
// world.
template <class OnHit>
void PhysicsWorld::Visit(Vec2 world, uint32_t mask, bool hitTriggers, OnHit&& onHit) {
    Sync(false);
    struct Query : b2QueryCallback {
        b2Vec2 point;
        uint32_t mask;
        bool hitTriggers;
        const std::vector<Entry>* entries;
        OnHit* onHit;
        // Returning true tells Box2D to go on searching, so a rejected fixture does not end the
        // query.
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            if (!hitTriggers && fixture->IsSensor()) return true;
            if (!LayerMask::Contains(mask, c->layer())) return true;
            if (!c->isActiveAndEnabled()) return true;
            // The tree search compares enlarged bounding boxes only. For a circle of radius 1 at
            // the origin, the point (0.9, 0.9) lies in the box, but 0.81 + 0.81 = 1.62 is over 1,
            // so it is refused here.
            if (!fixture->TestPoint(point)) return true;
            (*onHit)(c, (*entries)[static_cast<size_t>(c->slot_)].z);
            return true;
        }
    } query;
    query.point.Set(world.x, world.y);
    query.mask = mask;
    query.hitTriggers = hitTriggers;
    query.entries = &entries_;
    query.onHit = &onHit;
    b2AABB box;
    box.lowerBound = query.point;
    box.upperBound = query.point;
    world_->QueryAABB(&query, box);
}

Collider2D* PhysicsWorld::TopOverlap(Vec2 world, uint32_t mask, bool hitTriggers) {
    DrawnAbove above{Physics2D::drawOrderProvider()};
    std::pair<Collider2D*, float> best{nullptr, 0.0f};
    Visit(world, mask, hitTriggers, [&](Collider2D* c, float z) {
        std::pair<Collider2D*, float> hit{c, z};
        // Keeps a running best in place of collecting and sorting; the first hit is taken without
        // comparing, since best is still null.
        if (!best.first || above(hit, best)) best = hit;
    });
    return best.first;
}

std::vector<Collider2D*> PhysicsWorld::Overlaps(Vec2 world, uint32_t mask, bool hitTriggers) {
    std::vector<std::pair<Collider2D*, float>> hits;
    Visit(world, mask, hitTriggers, [&](Collider2D* c, float z) { hits.emplace_back(c, z); });
    std::stable_sort(hits.begin(), hits.end(), DrawnAbove{Physics2D::drawOrderProvider()});
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.first);
    return out;
}

// The order matters: bodies must be in place before contacts are computed, and listeners run after
// the step, when the world is unlocked and they may enable or disable colliders.
void PhysicsWorld::StepContacts() {
    Sync(true);
    world_->Step(0.0f, 1, 1);  // no time passes: contacts only, nothing integrates
    DeliverTriggerEvents();
}

// Holds Refs because delivery comes later and either collider may be gone by then; such events are
// skipped.
void PhysicsWorld::QueueTriggerEvent(Collider2D* a, Collider2D* b, bool enter) {
    pending_.push_back({Ref<Collider2D>(a), Ref<Collider2D>(b), enter});
}

// Tells both sides of each queued event about the other. Events are taken in the order they were
// queued.
void PhysicsWorld::DeliverTriggerEvents() {
    if (delivering_) return;  // the outer delivery loop picks up what listeners cause
    delivering_ = true;
    std::vector<TriggerEvent> batch;
    // A listener that disables a touching collider queues exits, which the next round delivers in
    // the same frame. Whatever is left after the last round stays in pending_ for the next frame.
    for (int round = 0; round < kMaxDeliveryRounds && !pending_.empty(); ++round) {
        batch.clear();
        // Swapped out first, since listeners may append to pending_ while the batch is being
        // walked.
        batch.swap(pending_);
        for (const TriggerEvent& ev : batch) {
            Collider2D* a = ev.a.get();
            Collider2D* b = ev.b.get();
            if (!a || !b) continue;
            for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                SceneObject* object = self->sceneObject();
                // An inactive object hears nothing, though the other side is still told, for
                // example about the exit of a collider whose object was deactivated.
                if (!object || !object->activeInHierarchy()) continue;
                // Gathered before any call, because a callback may add or remove components on
                // this object.
                std::vector<Ref<Component>> listeners;
                for (auto& comp : object->components())
                    if (dynamic_cast<TriggerListener*>(comp.get()))
                        listeners.emplace_back(comp.get());
                // Read again before each call, as an earlier listener may have destroyed the other
                // collider.
                Ref<Collider2D> otherRef(other);
                for (auto& ref : listeners) {
                    Component* comp = ref.get();
                    Collider2D* o = otherRef.get();
                    if (!comp || !o) break;
                    auto* listener = dynamic_cast<TriggerListener*>(comp);
                    if (ev.enter)
                        listener->OnTriggerEnter2D(o);
                    else
                        listener->OnTriggerExit2D(o);
                }
            }
        }
    }
    delivering_ = false;
}

}  // namespace peekaro
