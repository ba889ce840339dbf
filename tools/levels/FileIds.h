#pragma once
// The file ids of the objects a load of a level file made. The loader keeps no ids, so they are
// matched to the objects in the order the load made them (parents first, as written files have
// them); a prefab instance takes its root and the objects it brought along.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro::levels {

// One pair per entry of the file's "objects", in order; empty when the objects made do not
// follow the file's order (better no ids than wrong ones).
std::vector<std::pair<SceneObject*, std::string>> MatchFileIds(
    const serialize::Json& doc, const std::vector<SceneObject*>& made);

}  // namespace peekaro::levels
