/*
 * Copies a tree of scene objects by writing the registered fields of its components to JSON and
 * reading them back into new objects. Instantiate gathers a plan from the original, creates the
 * objects, fills their components, then resolves references and sets the active flags. Writing and
 * reading name objects by the same generated ids, which is how a reference inside the tree lands
 * on its copy. Shared values travel beside the JSON, in the list of the innermost CopyScope, where
 * ShareErased puts them and TakeErased finds them.
 */
#include "engine/serialize/Instantiate.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/BuildSession.h"
#include "engine/core/RectTransform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro::serialize {

namespace {

constexpr const char* kTokenKey = "sharedValue";

struct SharedEntry {
    std::shared_ptr<void> value;
    std::type_index type;
};

// The values shared by the copies in progress, innermost last (a component's Awake may copy
// again while an outer copy is still being made).
std::vector<std::vector<SharedEntry>*>& CopiesInProgress() {
    static std::vector<std::vector<SharedEntry>*> copies;
    return copies;
}

// Puts its own list on the stack of copies for as long as it lives, so every return or exception
// in Instantiate takes it off again. The stack holds the address of `shared`, hence no copying.
struct CopyScope {
    std::vector<SharedEntry> shared;
    CopyScope() { CopiesInProgress().push_back(&shared); }
    ~CopyScope() { CopiesInProgress().pop_back(); }
    CopyScope(const CopyScope&) = delete;
    CopyScope& operator=(const CopyScope&) = delete;
};

struct ComponentPlan {
    const ComponentType* type;
    bool enabled;
    Json fields;  // object: field name -> written value
};

struct ObjectPlan {
    const SceneObject* original;
    size_t parent;  // index in the plan; kNone for the root
    std::vector<ComponentPlan> components;
};

constexpr size_t kNone = static_cast<size_t>(-1);

// CopyId(3) is "copy3" when fields are written and again when the new object is bound, so both
// sides must use the same plan index. The other prefix in OutsideId keeps the two sets apart.
std::string CopyId(size_t i) {
    std::string id = "copy";
    id += std::to_string(i);
    return id;
}

std::string OutsideId(size_t i) {
    std::string id = "outside";
    id += std::to_string(i);
    return id;
}

// Rect values need a RectTransform on both sides; the local position, rotation and scale are
// copied either way, so they count from the new parent.
void CopyTransform(const Transform& from, Transform& to) {
    if (auto* rf = dynamic_cast<const RectTransform*>(&from))
        if (auto* rt = dynamic_cast<RectTransform*>(&to)) {
            rt->anchorMin = rf->anchorMin;
            rt->anchorMax = rf->anchorMax;
            rt->pivot = rf->pivot;
            rt->sizeDelta = rf->sizeDelta;
            rt->SetAnchoredPosition(rf->anchoredPosition());
        }
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
}

}  // namespace

Json SharedValues::ShareErased(std::shared_ptr<void> value, std::type_index type) {
    auto& copies = CopiesInProgress();
    if (copies.empty() || !value) return nullptr;
    auto& shared = *copies.back();
    shared.push_back({std::move(value), type});
    // The first value stored gets {"sharedValue": 0}; the index is unsigned, which TakeErased
    // insists on.
    return Json{{kTokenKey, shared.size() - 1}};
}

// Anything that is not exactly a token of the innermost copy gives null, and the codec then reads
// its ordinary form. The size test keeps an object with further keys from passing as a token, and
// with one stored value index 1 is already out of range.
std::shared_ptr<void> SharedValues::TakeErased(const Json& token, std::type_index type) {
    auto& copies = CopiesInProgress();
    if (copies.empty() || !token.is_object() || token.size() != 1) return nullptr;
    auto it = token.find(kTokenKey);
    if (it == token.end() || !it->is_number_unsigned()) return nullptr;
    const auto& shared = *copies.back();
    const uint64_t index = it->get<uint64_t>();
    if (index >= shared.size() || shared[index].type != type) return nullptr;
    return shared[index].value;
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, std::string& error) {
    CopyScope scope;
    const ComponentRegistry& registry = ComponentRegistry::Instance();

    // Parents before children and siblings in order, so creating in this order rebuilds the tree.
    std::vector<ObjectPlan> plan;
    {
        // For A with children B and C, and D below B, the plan becomes A, B, D, C with parents
        // kNone, 0, 1, 0. Children are pushed in reverse because the last one pushed is the first
        // one taken.
        std::vector<std::pair<const Transform*, size_t>> stack{{original.transform(), kNone}};
        while (!stack.empty()) {
            auto [t, parentIndex] = stack.back();
            stack.pop_back();
            plan.push_back({t->sceneObject(), parentIndex, {}});
            const size_t self = plan.size() - 1;
            const auto& children = t->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.emplace_back(*it, self);
        }
    }

    // The copied objects have ids of their own; any other object a field names gets one when
    // met, so that references leaving the copy are written instead of dropped.
    SaveContext save;
    // The whole tree has its ids before a field is written, since a field of the first object may
    // name the last one.
    for (size_t i = 0; i < plan.size(); ++i) save.Assign(plan[i].original, CopyId(i));
    std::vector<SceneObject*> outside;
    // Assigning the id at once means a second reference to the object finds it in `save`, so
    // outside[n] stays paired with OutsideId(n).
    save.SetUnassigned([&save, &outside](const SceneObject* object) {
        std::string id = OutsideId(outside.size());
        outside.push_back(const_cast<SceneObject*>(object));
        save.Assign(object, id);
        return id;
    });

    try {
        for (ObjectPlan& p : plan)
            for (const auto& c : p.original->components()) {
                if (c.get() == p.original->transform()) continue;
                const ComponentType* type = registry.TypeOf(*c);
                if (!type || !type->canCreate()) continue;
                ComponentPlan cp{type, c->enabled(), Json::object()};
                for (const auto& field : type->fields()) {
                    if (!field.write) continue;
                    Json value = field.write(*c, save);
                    // A field left out here is not read later, so the new component keeps its
                    // initial value for it.
                    if (!value.is_null()) cp.fields[field.name] = std::move(value);
                }
                p.components.push_back(std::move(cp));
            }
    } catch (const std::exception& e) {
        error = "copy of \"" + original.name + "\": a field could not be written: " + e.what();
        return nullptr;
    }

    Scene* target = original.scene();
    if (parent && parent->sceneObject() && parent->sceneObject()->scene())
        target = parent->sceneObject()->scene();
    if (!target) {
        error = "copy of \"" + original.name + "\": the original belongs to no scene";
        return nullptr;
    }

    BuildSession session(*target);
    LoadContext load;
    std::vector<SceneObject*> copies(plan.size(), nullptr);
    // An outside id leads back to the very object the original refers to.
    for (size_t i = 0; i < outside.size(); ++i) load.BindId(OutsideId(i), outside[i]);
    bool ok = true;
    try {
        for (size_t i = 0; i < plan.size(); ++i) {
            const SceneObject& from = *plan[i].original;
            // Plan order guarantees that the parent's copy exists by now; the root goes below the
            // caller's `parent`, which may be null.
            Transform* under =
                plan[i].parent == kNone ? parent : copies[plan[i].parent]->transform();
            SceneObject* o = dynamic_cast<const RectTransform*>(from.transform())
                                 ? target->CreateObject<RectTransform>(from.name, under)
                                 : target->CreateObject<Transform>(from.name, under);
            copies[i] = o;
            load.BindId(CopyId(i), o);
            o->tag = from.tag;
            o->layer = from.layer;
            CopyTransform(*from.transform(), *o->transform());
        }
        for (size_t i = 0; i < plan.size() && ok; ++i) {
            auto objectScope = load.Key(plan[i].original->name);
            for (const ComponentPlan& cp : plan[i].components) {
                Component* c = cp.type->AddTo(*copies[i]);
                c->SetEnabled(cp.enabled);
                load.SetCurrentComponent(c);
                auto typeScope = load.Key(cp.type->name());
                // Readers may defer work that points at these values, so the plan has to stay
                // unchanged until ResolveDeferred has run. The keys come in sorted order, not in
                // the order of the type's fields.
                for (auto it = cp.fields.begin(); it != cp.fields.end() && ok; ++it) {
                    const FieldInfo* field = cp.type->FindField(it.key());
                    auto fieldScope = load.Key(it.key());
                    try {
                        ok = field && field->read(*c, *it, load);
                    } catch (const std::exception& e) {
                        // A setter refused the value; the path still says which field.
                        load.FailMessage(load.Path(), std::string("failed: ") + e.what());
                        ok = false;
                    }
                    if (!ok && !load.failed()) load.Fail("a valid value", *it);
                }
                load.SetCurrentComponent(nullptr);
                if (!ok) break;
            }
        }
        ok = ok && load.ResolveDeferred();
        // Activation last, as a scene file applies it, so the copy is whole before anything wakes.
        if (ok)
            for (size_t i = 0; i < plan.size(); ++i)
                copies[i]->SetActive(plan[i].original->activeSelf());
    } catch (const std::exception& e) {
        load.FailMessage(load.Path(), std::string("failed: ") + e.what());
        ok = false;
    }
    if (!ok) {
        error = "copy of \"" + original.name +
                "\": " + (load.failed() ? load.error() : std::string("could not be built"));
        session.Rollback();
        return nullptr;
    }
    // Commit can run component code that destroys the copy, so the root is held by a Ref, which
    // then reads as null.
    Ref<SceneObject> root(copies[0]);
    session.Commit();
    if (!root) error = "copy of \"" + original.name + "\": destroyed while it woke";
    return root.get();
}

}  // namespace peekaro::serialize
