/*
 * Turns a live scene into indented JSON and hands the text to WriteTextFile. SaveSceneJson first
 * flattens the object tree into a list, then gives each entry an ID through a shared SaveContext,
 * and only then writes the objects, since parent links and field writers look IDs up in that
 * context. Values equal to their defaults are left out, so whoever loads the file must assume the
 * same defaults.
 */
#include "engine/core/RectTransform.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/SceneFile.h"
#include "engine/serialize/TextFile.h"

namespace peekaro::serialize {

namespace {

Json WriteTransform(const Transform& t, SaveContext& ctx) {
    Json out = Json::object();
    out["position"] = WriteValue(t.localPosition(), ctx);
    out["rotation"] = WriteValue(t.localRotation(), ctx);
    out["scale"] = WriteValue(t.localScale(), ctx);
    return out;
}

Json WriteRectTransform(const RectTransform& t, SaveContext& ctx) {
    Json out = Json::object();
    out["anchorMin"] = WriteValue(t.anchorMin, ctx);
    out["anchorMax"] = WriteValue(t.anchorMax, ctx);
    out["pivot"] = WriteValue(t.pivot, ctx);
    out["anchoredPosition"] = WriteValue(t.anchoredPosition(), ctx);
    out["sizeDelta"] = WriteValue(t.sizeDelta, ctx);
    out["rotation"] = WriteValue(t.localRotation(), ctx);
    out["scale"] = WriteValue(t.localScale(), ctx);
    return out;
}

// Parents before children and siblings in their order, so that a load rebuilds the same tree.
void CollectInTreeOrder(const Scene& scene, std::vector<const SceneObject*>& out) {
    // An explicit stack replaces recursion, so deep hierarchies can't exhaust the call stack.
    // Pushing in reverse makes the first sibling pop first: roots A, B with A's child C go on as
    // B, A and come out as A, C, B.
    std::vector<const Transform*> stack;
    const auto roots = scene.GetRootObjects();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back((*it)->transform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t->sceneObject());
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace

Json SaveSceneJson(const Scene& scene) {
    SaveContext ctx;
    std::vector<const SceneObject*> objects;
    objects.reserve(scene.objects().size());
    CollectInTreeOrder(scene, objects);
    // IDs follow tree order ("o0", "o1", ...), so they are stable only within one save: inserting
    // or moving an object renumbers those after it.
    for (size_t i = 0; i < objects.size(); ++i) {
        std::string id = "o";  // appended, not "o" + ...: GCC 12 warns falsely on that at -O3
        id += std::to_string(i);
        ctx.Assign(objects[i], std::move(id));
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();

    Json list = Json::array();
    for (const SceneObject* object : objects) {
        const SceneObject& o = *object;
        Json e = Json::object();
        e["id"] = ctx.IdOf(&o);
        e["name"] = o.name;
        if (o.tag != "Untagged") e["tag"] = o.tag;
        if (o.layer != 0) e["layer"] = o.layer;
        if (!o.activeSelf()) e["active"] = false;
        if (Transform* parent = o.transform()->parent()) {
            // An empty ID means the parent was not assigned one; the object is then written
            // without a "parent" key, just like a root.
            std::string parentId = ctx.IdOf(parent->sceneObject());
            if (!parentId.empty()) e["parent"] = parentId;
        }
        // The key itself tells the two kinds apart: an object has either "rectTransform" or
        // "transform", never both.
        if (auto* rt = dynamic_cast<const RectTransform*>(o.transform()))
            e["rectTransform"] = WriteRectTransform(*rt, ctx);
        else
            e["transform"] = WriteTransform(*o.transform(), ctx);

        Json components = Json::array();
        for (const auto& c : o.components()) {
            // The transform is also in the component list but has already been written above.
            if (c.get() == o.transform()) continue;
            // Types that are not registered cannot be named in a file, so they are left out.
            const ComponentType* type = registry.TypeOf(*c);
            if (!type || !type->canCreate()) continue;
            Json ce = Json::object();
            ce["type"] = type->name();
            if (!c->enabled()) ce["enabled"] = false;
            for (const auto& field : type->fields()) {
                if (!field.write) continue;
                Json value = field.write(*c, ctx);
                // A null from the writer drops the field altogether instead of storing a null.
                if (!value.is_null()) ce[field.name] = std::move(value);
            }
            components.push_back(std::move(ce));
        }
        if (!components.empty()) e["components"] = std::move(components);
        list.push_back(std::move(e));
    }
    return Json{{"objects", std::move(list)}};
}

bool SaveSceneFile(const std::string& path, const Scene& scene, std::string& error) {
    return WriteTextFile(
        path, SaveSceneJson(scene).dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
        error);
}

}  // namespace peekaro::serialize
