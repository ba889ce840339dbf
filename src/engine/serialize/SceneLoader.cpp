/*
 * Turns scene JSON into objects. LoadSceneFile reads the text, ParseSceneText parses it, and
 * LoadSceneJson runs a SceneReader inside a BuildSession that is committed or rolled back as a
 * whole. The reader indexes ids and parents, then creates the objects parents first and applies
 * their settings; references wait in the LoadContext until ResolveDeferred. A prefab template goes
 * through the same reader with a LoadContext of its own. The Read functions return false once an
 * error is recorded in the context, and their callers pass that straight up.
 */
#include <unordered_map>

#include "engine/core/BuildSession.h"
#include "engine/core/RectTransform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneFile.h"
#include "engine/serialize/TextFile.h"

namespace peekaro::serialize {

namespace {

const Json kNothing = Json::value_t::discarded;

// "nothing" for a missing value in messages.
void FailMissing(LoadContext& ctx, std::string_view key, std::string_view expected) {
    // Opening the key first makes the path end in the name that is absent: "objects[2].id:
    // expected a unique string id, got nothing".
    auto scope = ctx.Key(key);
    ctx.FailMessage(ctx.Path(), "expected " + std::string(expected) + ", got nothing");
}

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string out;
    for (auto k : keys) {
        if (!out.empty()) out += ", ";
        out += k;
    }
    return out;
}

// Every key of `j` must be one of `keys`.
bool CheckKeys(const Json& j, std::initializer_list<std::string_view> keys, std::string_view what,
               LoadContext& ctx) {
    // `j` must be an object, since iterators of a JSON list have no key(); the callers test that
    // first. An unknown key fails the load, so a misspelled setting is reported instead of
    // ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) != keys.end()) continue;
        auto scope = ctx.Key(it.key());
        ctx.FailMessage(ctx.Path(), "expected one of the keys of " + std::string(what) + " (" +
                                        KeyList(keys) + "), got \"" + it.key() + "\"");
        return false;
    }
    return true;
}

template <class F>
bool ReadKey(const Json& j, const char* key, F& out, LoadContext& ctx) {
    auto scope = ctx.Key(key);
    return ReadValue(j, out, ctx);
}

// Accepts 2 as {2, 2, 2}, [2, 3] as {2, 3, 1} and otherwise what the Vec3 codec takes. ReadNumber
// gets no context, so a value that is not a number goes on to the other forms without an error
// recorded.
bool ReadScale(const Json& j, Vec3& out, LoadContext& ctx) {
    double uniform = 0;
    if (ReadNumber(j, uniform)) {
        float s = static_cast<float>(uniform);
        out = {s, s, s};
        return true;
    }
    if (j.is_array() && j.size() == 2) {
        Vec2 v;
        if (!ReadValue(j, v, ctx)) return false;
        out = {v.x, v.y, 1};
        return true;
    }
    std::string ignored;
    if (!FieldCodec<Vec3>::Read(j, out, ctx, ignored)) {
        ctx.Fail("a scale like [x, y, z], [x, y] or one number", j);
        return false;
    }
    return true;
}

// Sets the keys that are present and leaves the rest of the transform alone, which lets a prefab
// instance change just its position. On failure the keys already applied stay set; undoing them is
// left to whoever holds the build session.
bool ReadTransform(const Json& j, Transform& t, LoadContext& ctx) {
    auto scope = ctx.Key("transform");
    if (!j.is_object()) {
        ctx.Fail(
            R"(a transform like {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]})",
            j);
        return false;
    }
    if (!CheckKeys(j, {"position", "rotation", "scale"}, "a transform", ctx)) return false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto key = ctx.Key(it.key());
        if (it.key() == "position") {
            Vec3 p;
            if (!ReadValue(*it, p, ctx)) return false;
            t.SetLocalPosition(p);
        } else if (it.key() == "rotation") {
            Quat q;
            if (!ReadValue(*it, q, ctx)) return false;
            t.SetLocalRotation(q);
        } else {
            // CheckKeys let three names through, so this can only be the scale.
            Vec3 s;
            if (!ReadScale(*it, s, ctx)) return false;
            t.SetLocalScale(s);
        }
    }
    return true;
}

bool ReadRectTransform(const Json& j, RectTransform& t, LoadContext& ctx) {
    auto scope = ctx.Key("rectTransform");
    if (!j.is_object()) {
        ctx.Fail(R"(a rect transform like {"anchorMin": [x, y], "sizeDelta": [w, h], ...})", j);
        return false;
    }
    if (!CheckKeys(j,
                   {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "rotation",
                    "scale"},
                   "a rect transform", ctx))
        return false;
    // The JSON library iterates keys sorted, whatever their order in the file: anchorMax,
    // anchorMin, anchoredPosition, pivot, rotation, scale, sizeDelta. SetAnchoredPosition
    // therefore runs after both anchors and before the pivot and size are set.
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto key = ctx.Key(it.key());
        const std::string& k = it.key();
        if (k == "rotation") {
            Quat q;
            if (!ReadValue(*it, q, ctx)) return false;
            t.SetLocalRotation(q);
        } else if (k == "scale") {
            Vec3 s;
            if (!ReadScale(*it, s, ctx)) return false;
            t.SetLocalScale(s);
        } else {
            // The five remaining keys are all pairs. The last branch is anchoredPosition, and a
            // key added to the list above would land there too unless it gets a branch of its own.
            Vec2 v;
            if (!ReadValue(*it, v, ctx)) return false;
            if (k == "anchorMin")
                t.anchorMin = v;
            else if (k == "anchorMax")
                t.anchorMax = v;
            else if (k == "pivot")
                t.pivot = v;
            else if (k == "sizeDelta")
                t.sizeDelta = v;
            else
                t.SetAnchoredPosition(v);
        }
    }
    return true;
}

// One entry of "components". With `reuse`, a component of the type that the object already has
// gets the fields (prefab instances); otherwise a new one is added.
bool ReadComponent(SceneObject& object, const Json& entry, bool reuse, LoadContext& ctx) {
    if (!entry.is_object()) {
        ctx.Fail(R"(a component like {"type": "TypeName", ...fields})", entry);
        return false;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end()) {
        FailMissing(ctx, "type", "the registered type name of the component");
        return false;
    }
    const ComponentType* type = nullptr;
    {
        auto scope = ctx.Key("type");
        if (!typeIt->is_string()) {
            ctx.Fail("the registered type name of the component", *typeIt);
            return false;
        }
        const std::string& name = typeIt->get_ref<const std::string&>();
        // The transform is made together with its object, so an entry here would ask for a second
        // one.
        if (name == "Transform" || name == "RectTransform") {
            ctx.Fail(
                "a component other than the transform (its values go in \"transform\" or "
                "\"rectTransform\")",
                *typeIt);
            return false;
        }
        type = ctx.registry().Find(name);
        if (!type) {
            ctx.Fail("a registered component type", *typeIt);
            return false;
        }
    }
    Component* component = nullptr;
    // The first component the type accepts is reused; with none, a prefab instance gets a new one
    // like a plain object.
    if (reuse)
        for (const auto& c : object.components())
            if (type->IsInstance(*c)) {
                component = c.get();
                break;
            }
    if (!component) {
        // Tested only when a component has to be made, so an entry may still set fields on an
        // existing component of a type that cannot be created.
        if (!type->canCreate()) {
            auto scope = ctx.Key("type");
            ctx.Fail("a component type that can be created (" + type->name() +
                         " is abstract or has no default constructor)",
                     *typeIt);
            return false;
        }
        component = type->AddTo(object);
    }
    ctx.SetCurrentComponent(component);
    // Field readers can ask `ctx` for the component they fill. The guard resets it to null on each
    // early return below and when a setter throws.
    struct Clear {
        LoadContext& ctx;
        ~Clear() { ctx.SetCurrentComponent(nullptr); }
    } clear{ctx};
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        auto scope = ctx.Key(key);
        // A setting of Component itself, not a registered field of the type, so it is handled
        // before FindField.
        if (key == "enabled") {
            bool enabled = true;
            if (!ReadValue(*it, enabled, ctx)) return false;
            component->SetEnabled(enabled);
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (!field) {
            ctx.FailMessage(ctx.Path(), "expected a field of " + type->name() + " (enabled, " +
                                            type->FieldList() + "), got \"" + key + "\"");
            return false;
        }
        if (!field->read(*component, *it, ctx)) {
            // A reader may return false without recording why.
            if (!ctx.failed()) ctx.Fail("a valid value", *it);
            return false;
        }
    }
    return true;
}

bool ReadComponents(SceneObject& object, const Json& list, bool reuse, LoadContext& ctx) {
    auto scope = ctx.Key("components");
    if (!list.is_array()) {
        ctx.Fail(R"(a list of components like [{"type": "TypeName", ...}])", list);
        return false;
    }
    // With `reuse`, each entry is compared with those before it, so of two Coin entries the second
    // is refused at components[1].type. Entries without a type also compare equal, as null to
    // null, so the contains test leaves them to ReadComponent and its message about the missing
    // type. Without `reuse`, repeated types are accepted and each entry makes a component.
    for (size_t i = 0; i < list.size(); ++i) {
        auto index = ctx.Index(i);
        // On a prefab instance a listed type names the instance's component; naming it twice
        // would set its fields twice, and references already taken from the first would dangle.
        if (reuse && list[i].is_object())
            for (size_t k = 0; k < i; ++k)
                if (list[k].is_object() &&
                    list[k].value("type", Json()) == list[i].value("type", Json()) &&
                    list[i].contains("type")) {
                    auto scope = ctx.Key("type");
                    ctx.Fail("a component type listed once for a prefab instance's object",
                             list[i]["type"]);
                    return false;
                }
        if (!ReadComponent(object, list[i], reuse, ctx)) return false;
    }
    return true;
}

// name, tag, layer, active, transform/rectTransform and components of an entry or override.
bool ReadObjectSettings(SceneObject& o, const Json& entry, bool reuse, LoadContext& ctx) {
    // A key that is absent leaves what the object already has, which for a prefab instance is the
    // value its template or factory set.
    if (auto it = entry.find("name"); it != entry.end())
        if (!ReadKey(*it, "name", o.name, ctx)) return false;
    if (auto it = entry.find("tag"); it != entry.end()) {
        auto scope = ctx.Key("tag");
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            ctx.Fail("a non-empty tag string", *it);
            return false;
        }
        o.tag = it->get<std::string>();
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
        auto scope = ctx.Key("layer");
        // Non-integers become -1 and fail the same range test: 31 passes, while 32, 2.0 and "8"
        // are refused.
        const int64_t layer = it->is_number_integer() ? it->get<int64_t>() : -1;
        if (layer < 0 || layer > 31) {
            ctx.Fail("a layer from 0 to 31", *it);
            return false;
        }
        o.layer = static_cast<int>(layer);
    }
    auto transformIt = entry.find("transform");
    auto rectIt = entry.find("rectTransform");
    if (transformIt != entry.end() && rectIt != entry.end()) {
        auto scope = ctx.Key("rectTransform");
        ctx.FailMessage(ctx.Path(), "expected either \"transform\" or \"rectTransform\", got both");
        return false;
    }
    if (transformIt != entry.end() && !ReadTransform(*transformIt, *o.transform(), ctx))
        return false;
    if (rectIt != entry.end()) {
        // CreateOne makes a RectTransform for a plain entry with this key, so a null here comes
        // from an object a prefab made.
        auto* rt = dynamic_cast<RectTransform*>(o.transform());
        if (!rt) {
            auto scope = ctx.Key("rectTransform");
            ctx.FailMessage(ctx.Path(),
                            "expected \"transform\": this object's prefab root has a "
                            "Transform, not a RectTransform");
            return false;
        }
        if (!ReadRectTransform(*rectIt, *rt, ctx)) return false;
    }
    if (auto it = entry.find("components"); it != entry.end())
        if (!ReadComponents(o, *it, reuse, ctx)) return false;
    // Comes after the components, so SetActive finds the object with the components of this entry
    // in place.
    if (auto it = entry.find("active"); it != entry.end()) {
        bool active = true;
        if (!ReadKey(*it, "active", active, ctx)) return false;
        o.SetActive(active);
    }
    return true;
}

// Runs after the root's own settings and passes `reuse` as true, so a listed type sets fields on
// the component the descendant already has. Unlike an entry of "objects", an override takes no id
// or parent: it changes an existing object and cannot move it in the tree.
bool ReadOverrides(SceneObject& root, const Json& overrides, LoadContext& ctx) {
    auto scope = ctx.Key("overrides");
    if (!overrides.is_object()) {
        ctx.Fail(R"(overrides by child path like {"Label": {"active": false, "components": [..]}})",
                 overrides);
        return false;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        auto key = ctx.Key(it.key());
        Transform* child = it.key().empty() ? nullptr : root.transform()->Find(it.key());
        if (!child) {
            ctx.FailMessage(
                ctx.Path(),
                "expected the path of a descendant of the prefab's root, got \"" + it.key() + "\"");
            return false;
        }
        if (!it->is_object()) {
            ctx.Fail(R"(an override like {"active": false, "components": [..]})", *it);
            return false;
        }
        if (!CheckKeys(
                *it, {"name", "tag", "layer", "active", "transform", "rectTransform", "components"},
                "an override", ctx))
            return false;
        if (!ReadObjectSettings(*child->sceneObject(), *it, true, ctx)) return false;
    }
    return true;
}

class SceneReader;

// Prefab templates being instantiated, innermost last, so one that contains itself is refused.
std::vector<std::string>& TemplatesInProgress() {
    static std::vector<std::string> active;
    return active;
}

// Reads one document: construct it, call Read once, and after success with a template ask for
// root(). It keeps references to the document, scene and context and pointers into the JSON, so
// these must outlive it. The object list, parents_ and created_ share one index, the position in
// "objects".
class SceneReader {
  public:
    // A scene file, or with `base` a prefab template whose one root goes below `base`.
    // `localPrefabs` is the "prefabs" object of the file, if it has one.
    SceneReader(const Json& doc, Scene& scene, LoadContext& ctx, const Json* localPrefabs,
                bool isTemplate, Transform* base)
        : doc_(doc),
          scene_(scene),
          ctx_(ctx),
          localPrefabs_(localPrefabs),
          isTemplate_(isTemplate),
          base_(base) {}

    // Ids and parents are checked for the whole list before an object is created. Resolving
    // references is left to the caller, which does it once this has returned true.
    bool Read() {
        if (!doc_.is_object()) {
            ctx_.Fail(isTemplate_ ? R"(a prefab template like {"objects": [...]})"
                                  : R"(a scene object like {"objects": [...]})",
                      doc_);
            return false;
        }
        // A template has no "prefabs" of its own; names inside it are looked up in the ones its
        // file passed down.
        if (isTemplate_) {
            if (!CheckKeys(doc_, {"objects"}, "a prefab template", ctx_)) return false;
        } else {
            if (!CheckKeys(doc_, {"objects", "prefabs", "meta"}, "a scene file", ctx_))
                return false;
            if (auto it = doc_.find("prefabs"); it != doc_.end()) {
                if (!it->is_object()) {
                    auto scope = ctx_.Key("prefabs");
                    ctx_.Fail(R"(prefab templates by name like {"Coin": {"objects": [...]}})", *it);
                    return false;
                }
                localPrefabs_ = &*it;
            }
        }
        auto objectsIt = doc_.find("objects");
        if (objectsIt == doc_.end()) {
            FailMissing(ctx_, "objects", "a list of objects");
            return false;
        }
        auto scope = ctx_.Key("objects");
        objects_ = &*objectsIt;
        if (!objects_->is_array()) {
            ctx_.Fail("a list of objects", *objects_);
            return false;
        }
        if (!IndexIds()) return false;
        if (isTemplate_) {
            // Two objects that name each other as parent leave no root and are reported here as 0
            // roots; a cycle beside a single root is found later by CreateWithAncestors.
            size_t roots = 0;
            for (size_t i = 0; i < parents_.size(); ++i)
                if (parents_[i] == kNone) {
                    ++roots;
                    rootIndex_ = i;
                }
            if (roots != 1) {
                ctx_.FailMessage(
                    ctx_.Path(),
                    "expected one root object (without \"parent\"), got " + std::to_string(roots));
                return false;
            }
        }
        created_.assign(objects_->size(), nullptr);
        for (size_t i = 0; i < objects_->size(); ++i)
            if (!CreateWithAncestors(i)) return false;
        // Objects made early for their descendants' sake go back to their place in the file, so
        // siblings are always in file order.
        if (outOfOrder_)
            for (SceneObject* o : created_) o->transform()->SetAsLastSibling();
        return true;
    }

    // Valid for a template only after Read has returned true, when rootIndex_ and created_ are
    // filled.
    SceneObject* root() const { return isTemplate_ ? created_[rootIndex_] : nullptr; }

  private:
    // First look at the entries: ids, parents. Objects are created parents first, whatever the
    // order in the file.
    bool IndexIds() {
        const Json& list = *objects_;
        ids_.reserve(list.size());
        parents_.assign(list.size(), kNone);
        // Collects the ids first, so that in the second loop a parent may stand later in the file
        // than its child.
        for (size_t i = 0; i < list.size(); ++i) {
            auto index = ctx_.Index(i);
            const Json& e = list[i];
            if (!e.is_object()) {
                ctx_.Fail(R"(an object like {"id": "o1", "name": ..., "components": [...]})", e);
                return false;
            }
            auto idIt = e.find("id");
            if (idIt == e.end()) {
                FailMissing(ctx_, "id", "a unique string id");
                return false;
            }
            auto idScope = ctx_.Key("id");
            if (!idIt->is_string() || idIt->get_ref<const std::string&>().empty()) {
                ctx_.Fail("a unique non-empty string id", *idIt);
                return false;
            }
            const std::string& id = idIt->get_ref<const std::string&>();
            if (id.find('/') != std::string::npos) {
                ctx_.Fail("an id without \"/\" (it separates child names in references)", *idIt);
                return false;
            }
            // emplace keeps the first entry when the id is taken, so pos->second is the earlier
            // object named in the message.
            auto [pos, inserted] = ids_.emplace(id, i);
            if (!inserted) {
                ctx_.FailMessage(ctx_.Path(), "expected a unique id, got \"" + id +
                                                  "\" (also the id of objects[" +
                                                  std::to_string(pos->second) + "])");
                return false;
            }
        }
        for (size_t i = 0; i < list.size(); ++i) {
            auto parentIt = list[i].find("parent");
            if (parentIt == list[i].end() || parentIt->is_null()) continue;
            auto index = ctx_.Index(i);
            auto scope = ctx_.Key("parent");
            if (!parentIt->is_string()) {
                ctx_.Fail("the id of the parent object", *parentIt);
                return false;
            }
            auto found = ids_.find(parentIt->get_ref<const std::string&>());
            if (found == ids_.end()) {
                ctx_.Fail("the id of an object of this file", *parentIt);
                return false;
            }
            if (found->second == i) {
                ctx_.Fail("the id of another object (an object cannot be its own parent)",
                          *parentIt);
                return false;
            }
            parents_[i] = found->second;
        }
        return true;
    }

    bool CreateWithAncestors(size_t i) {
        if (created_[i]) return true;
        // The chain of not yet created ancestors, nearest first.
        chain_.clear();
        // Stops at a root or at an ancestor that exists. If 0 names 1 as parent and 1 names 0, the
        // chain is 0, 1 and the walk returns to 0, which is reported at objects[0].parent; without
        // the test it would not end.
        for (size_t at = i; at != kNone && !created_[at]; at = parents_[at]) {
            if (std::find(chain_.begin(), chain_.end(), at) != chain_.end()) {
                auto index = ctx_.Index(at);
                auto scope = ctx_.Key("parent");
                ctx_.Fail(
                    "a parent that is not one of the object's own descendants (the parents "
                    "form a cycle)",
                    (*objects_)[at]["parent"]);
                return false;
            }
            chain_.push_back(at);
        }
        // With the file order A (child of C), B, C, the chain of A is A, C, so C is made before B
        // and the roots stand as C, B. Read then moves each object to the end in file order,
        // giving B, C.
        if (chain_.size() > 1) outOfOrder_ = true;
        // Counts down because the chain is nearest first and creation has to start at the farthest
        // ancestor; testing before decrementing keeps the unsigned index from wrapping into the
        // body.
        for (size_t k = chain_.size(); k-- > 0;)
            if (!CreateOne(chain_[k])) return false;
        return true;
    }

    bool CreateOne(size_t i) {
        const Json& e = (*objects_)[i];
        auto index = ctx_.Index(i);
        // CreateWithAncestors has made the parent by now, and IndexIds has verified that the id is
        // a string, which is why get_ref needs no type test.
        Transform* parent = parents_[i] == kNone ? base_ : created_[parents_[i]]->transform();
        const std::string& id = e["id"].get_ref<const std::string&>();
        SceneObject* o = nullptr;
        auto prefabIt = e.find("prefab");
        if (prefabIt != e.end()) {
            if (!CheckKeys(e,
                           {"id", "prefab", "parent", "name", "tag", "layer", "active", "transform",
                            "rectTransform", "components", "overrides"},
                           "a prefab instance", ctx_))
                return false;
            auto scope = ctx_.Key("prefab");
            o = Instantiate(*prefabIt, parent);
            if (!o) return false;
        } else {
            if (!CheckKeys(e,
                           {"id", "name", "tag", "layer", "active", "parent", "transform",
                            "rectTransform", "components"},
                           "an object", ctx_))
                return false;
            // The id stands in until ReadObjectSettings finds a "name"; a prefab instance starts
            // with the name its factory or template gave.
            std::string name = id;
            if (e.contains("rectTransform"))
                o = scene_.CreateObject<RectTransform>(std::move(name), parent);
            else
                o = scene_.CreateObject<Transform>(std::move(name), parent);
        }
        created_[i] = o;
        // A template binds its ids in its own context; this makes the instance known to the
        // references of the enclosing document, including paths such as "c1/Label".
        ctx_.BindId(id, o);
        if (!ReadObjectSettings(*o, e, prefabIt != e.end(), ctx_)) return false;
        if (prefabIt != e.end())
            if (auto it = e.find("overrides"); it != e.end())
                if (!ReadOverrides(*o, *it, ctx_)) return false;
        return true;
    }

    // The file's own templates first, then the registered ones.
    SceneObject* Instantiate(const Json& nameJson, Transform* parent) {
        const Json* local = nullptr;
        if (nameJson.is_string() && localPrefabs_) {
            auto it = localPrefabs_->find(nameJson.get_ref<const std::string&>());
            if (it != localPrefabs_->end()) local = &*it;
        }
        if (!local && (!nameJson.is_string() ||
                       !PrefabRegistry::Has(nameJson.get_ref<const std::string&>()))) {
            std::string names;
            if (localPrefabs_)
                for (auto it = localPrefabs_->begin(); it != localPrefabs_->end(); ++it)
                    names += (names.empty() ? "" : ", ") + it.key();
            for (const auto& n : PrefabRegistry::Names()) names += (names.empty() ? "" : ", ") + n;
            ctx_.Fail("the name of a prefab of this file or a registered one (" +
                          (names.empty() ? "none" : names) + ")",
                      nameJson);
            return nullptr;
        }
        const std::string& name = nameJson.get_ref<const std::string&>();
        std::string why;
        SceneObject* o = nullptr;
        if (local) {
            o = InstantiateTemplate(*local, "prefabs." + name, name, localPrefabs_, scene_, parent,
                                    why);
            // `why` begins with the path inside the template, so it goes in without another one:
            // "prefabs.Bush.objects[0].id: ... (in the instance at objects[2].prefab)".
            if (!o) ctx_.FailMessage("", why + " (in the instance at " + ctx_.Path() + ")");
        } else {
            // The file's own templates are not handed on, so a registered JSON template cannot use
            // them by name.
            o = PrefabRegistry::Instantiate(name, scene_, parent, why);
            if (!o) ctx_.FailMessage(ctx_.Path(), why);
        }
        return o;
    }

  public:
    // One instance of a template; its ids are its own, and its errors carry `pathPrefix`.
    static SceneObject* InstantiateTemplate(const Json& tmpl, const std::string& pathPrefix,
                                            const std::string& name, const Json* localPrefabs,
                                            Scene& scene, Transform* parent, std::string& error) {
        // If A holds B and B holds A, the list is A, B when A comes up again, and the second A is
        // refused before it recurses. The check goes by `name`, which is the label for a template
        // from InstantiatePrefabJson.
        auto& active = TemplatesInProgress();
        if (std::find(active.begin(), active.end(), name) != active.end()) {
            error = pathPrefix + ": expected a prefab that does not contain itself, got \"" + name +
                    "\"";
            return nullptr;
        }
        // Deeper nesting than any real template is a file that would exhaust the stack.
        constexpr size_t kMaxNesting = 32;
        if (active.size() >= kMaxNesting) {
            error = pathPrefix + ": expected prefabs nested at most " +
                    std::to_string(kMaxNesting) + " deep, got \"" + name + "\" deeper";
            return nullptr;
        }
        active.push_back(name);
        // The name was entered after the checks, so a refused template removes nothing from the
        // list; the guard takes it off on success, failure and exception alike.
        struct Leave {
            std::vector<std::string>& active;
            ~Leave() { active.pop_back(); }
        } leave{active};
        // A context per instance keeps ids like "root" apart from those of the file and of other
        // instances.
        LoadContext ctx;
        SceneReader reader(tmpl, scene, ctx, localPrefabs, true, parent);
        bool ok;
        {
            // A PathScope cannot be assigned, so the vector serves as an optional one. It closes
            // with the block, while `ctx` still exists.
            std::vector<LoadContext::PathScope> scopes;
            if (!pathPrefix.empty()) scopes.push_back(ctx.Key(pathPrefix));
            ok = reader.Read() && ctx.ResolveDeferred();
        }
        if (!ok) {
            error = ctx.failed() ? ctx.error() : pathPrefix + ": could not be instantiated";
            return nullptr;
        }
        return reader.root();
    }

  private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    const Json& doc_;
    Scene& scene_;
    LoadContext& ctx_;
    const Json* localPrefabs_;
    bool isTemplate_;
    Transform* base_;
    size_t rootIndex_ = 0;
    const Json* objects_ = nullptr;
    std::unordered_map<std::string, size_t> ids_;
    std::vector<size_t> parents_;
    std::vector<SceneObject*> created_;
    std::vector<size_t> chain_;
    bool outOfOrder_ = false;
};

std::string Label(std::string_view fileLabel) {
    return fileLabel.empty() ? std::string("<scene>") : std::string(fileLabel);
}

}  // namespace

bool LoadSceneJson(const Json& document, std::string_view fileLabel, Scene& scene,
                   std::string& error) {
    // Commit is reached only when reading and the second pass both succeed; otherwise Rollback
    // takes back what was made.
    BuildSession session(scene);
    LoadContext ctx;
    bool ok = false;
    try {
        ok = SceneReader(document, scene, ctx, nullptr, false, nullptr).Read() &&
             ctx.ResolveDeferred();
    } catch (const std::exception& e) {
        // A component's own setter or constructor threw; the file is still what failed to load.
        ctx.FailMessage(ctx.Path(), std::string("failed: ") + e.what());
        ok = false;
    }
    if (!ok) {
        error = Label(fileLabel) + ": " + (ctx.failed() ? ctx.error() : "could not be loaded");
        session.Rollback();
        return false;
    }
    session.Commit();
    return true;
}

// Opens no session itself, so the caller needs one around it, as PrefabRegistry::Instantiate has.
// The path prefix is empty because the label put in front already says which template it was.
SceneObject* InstantiatePrefabJson(const Json& tmpl, std::string_view label, Scene& scene,
                                   Transform* parent, std::string& error) {
    std::string why;
    SceneObject* root =
        SceneReader::InstantiateTemplate(tmpl, "", std::string(label), nullptr, scene, parent, why);
    if (!root) error = Label(label) + ": " + why;
    return root;
}

bool ParseSceneText(std::string_view text, std::string_view fileLabel, Json& out,
                    std::string& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::parse_error& e) {
        // nlohmann counts the failing byte from 1; turn it into the line and column an editor
        // shows.
        size_t upTo = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < upTo; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Keep nlohmann's reason, without its own prefix and position.
        size_t colon = what.find(": ", what.find("parse error"));
        // The search starts at "parse error" to pass over the bracketed id before it; without the
        // expected form the whole message is kept.
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        error = Label(fileLabel) + ": invalid JSON at line " + std::to_string(line) + ", column " +
                std::to_string(column) + ": " + reason;
        return false;
    } catch (const Json::exception& e) {
        // Valid syntax the parser still refuses, such as a number beyond a double's range.
        std::string what = e.what();
        size_t close = what.find("] ");
        error = Label(fileLabel) +
                ": invalid JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
        return false;
    }
}

// Each step fills `error` itself and a failure stops the load, so the scene is first touched by
// LoadSceneJson. `doc` lives through that call, as deferred references point into it.
bool LoadSceneFile(const std::string& path, Scene& scene, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    Json doc;
    if (!ParseSceneText(text, path, doc, error)) return false;
    return LoadSceneJson(doc, path, scene, error);
}

}  // namespace peekaro::serialize
