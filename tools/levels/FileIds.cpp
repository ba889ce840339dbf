/*
 * Walks the file's entries and the loaded objects in step and pairs them by position, using the
 * names to notice when the two lists drift apart.
 */
#include "FileIds.h"

#include "engine/core/Transform.h"

namespace peekaro::levels {

std::vector<std::pair<SceneObject*, std::string>> MatchFileIds(
    const serialize::Json& doc, const std::vector<SceneObject*>& made) {
    std::vector<std::pair<SceneObject*, std::string>> ids;
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return ids;
    size_t next = 0;
    for (const serialize::Json& entry : *objects) {
        if (next >= made.size() || !entry.is_object()) return {};
        SceneObject* o = made[next];
        const std::string id = entry.value("id", std::string());
        const bool prefab = entry.contains("prefab");
        // An object without a name is named after its id.
        const auto name = entry.find("name");
        const std::string expected =
            name != entry.end() && name->is_string() ? name->get<std::string>() : id;
        // One mismatch drops the pairs already found too, since the point where the lists parted
        // is unknown.
        if (!prefab && expected != o->name) return {};
        ids.emplace_back(o, id);
        ++next;
        // A prefab whose root has three descendants takes four objects, so `next` moves on by four
        // in all.
        if (prefab)
            while (next < made.size() && made[next]->transform()->IsChildOf(o->transform())) ++next;
    }
    return ids;
}

}  // namespace peekaro::levels
