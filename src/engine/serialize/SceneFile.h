#pragma once
// Scene files: JSON documents that describe the objects of a scene.
//
//   {
//     "meta": { ... },                      // free-form (generator seed, theme); not read
//     "objects": [
//       {"id": "o1", "name": "Cat", "tag": "Untagged", "layer": 8, "active": true,
//        "parent": "o0",                    // id of another object of the file
//        "transform": {"position": [x, y, z], "rotation": 30, "scale": [x, y, z]},
//        // or, for interface elements, a RectTransform:
//        // "rectTransform": {"anchorMin": [..], "anchorMax": [..], "pivot": [..],
//        //                   "anchoredPosition": [..], "sizeDelta": [..], "rotation": .., "scale":
//        ..}, "components": [{"type": "DetectableObject", "enabled": true, "uniqueIndex": 3}]},
//       // An instance of a registered prefab. Settings and "components" apply to its root
//       // (a listed type it already has gets those fields set; another is added); "overrides"
//       // do the same for descendants by their path of names below the root.
//       {"id": "c1", "prefab": "Coin", "parent": "o0", "name": "Coin 1",
//        "transform": {"position": [1, 2]},
//        "components": [{"type": "Coin", "value": 5}],
//        "overrides": {"Label": {"active": false, "components": [{"type": "Text", "text": "5"}]}}}
//     ],
//     // Templates of this file, instantiated like registered prefabs (and found first). Each has
//     // one root; its ids are its own, so every instance resolves its references to itself.
//     "prefabs": {"Bush": {"objects": [{"id": "root", ...}, {"id": "leaf", "parent": "root"}]}}
//   }
//
// Rotation: z degrees, [x, y, z] euler degrees, or a quaternion {"x", "y", "z", "w"}.
// Scale: [x, y, z], [x, y] (z = 1) or one number. References name object ids: {"ref": "o1"},
// and "c1/Label" names a descendant of the object "c1" by its path of names.
//
// A load builds every object first and then resolves references and event bindings. Any
// malformed input fails the whole load with one message naming the file, the JSON path and
// what was expected; the objects created so far are removed without any lifecycle call.

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro::serialize {

bool LoadSceneFile(const std::string& path, Scene& scene, std::string& error);
bool LoadSceneJson(const Json& document, std::string_view fileLabel, Scene& scene,
                   std::string& error);
// Builds one instance of a prefab template {"objects": [...]} (one root, placed below `parent`).
// Null with the error on failure; the caller's build rolls back what was made.
SceneObject* InstantiatePrefabJson(const Json& prefabTemplate, std::string_view label, Scene& scene,
                                   Transform* parent, std::string& error);
// Parses text as a scene file would be parsed; syntax errors give line and column.
bool ParseSceneText(std::string_view text, std::string_view fileLabel, Json& out,
                    std::string& error);

// Writes the scene's objects, transforms and registered component fields, with the event
// bindings that a load set up (as long as code has not changed those events' persistent
// listeners). Properties without a getter, components of unregistered types and references
// out of the scene are left out; prefab instances are written as plain objects. Loading the
// result gives the same objects.
Json SaveSceneJson(const Scene& scene);
// Writes SaveSceneJson as an indented file (keys sorted, so output is deterministic). The file
// is replaced only once it is completely written.
bool SaveSceneFile(const std::string& path, const Scene& scene, std::string& error);

}  // namespace peekaro::serialize
