#pragma once
// The data of a level's prop layout: the `PropData` mark on each prop root, and the `LevelDataSO`
// record of where every prop root and every object below it was placed.
//
// A record's JSON form (a record file, or the fetcher's "levelData" field inline in a scene):
//   {"isUpdated": true,
//    "Props": [{"Index": 3, "pos": [x, y, z], "rot": {"x": .., "y": .., "z": .., "w": ..},
//               "scale": [x, y, z], "childPropsList": [{"Index": 0, ...}, ...]}, ...]}
// "pos" is the world position, "rot" the world rotation, "scale" the local scale. Reading
// refuses unknown keys and gives the JSON path of the first bad value; "isUpdated", "Props",
// "Index" and "childPropsList" may be left out (false, empty, 0, empty).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/serialize/FieldCodec.h"

namespace peekaro {

// Marks a prop root (or a prop template); `index` names the kind of prop.
// In a scene file: {"type": "PropData", "index": 7}
class PropData : public Component {
  public:
    const char* TypeName() const override { return "PropData"; }
    int32_t index = 0;
};

// The placement of one object and, in child order, of its direct children.
struct Prop {
    int32_t Index = 0;    // a root's PropData index; 0 below a root
    Vec3 pos;             // world position
    Quat rot;             // world rotation
    Vec3 scale{1, 1, 1};  // local scale
    std::vector<Prop> childPropsList;
};

struct LevelDataSO {
    bool isUpdated = false;
    std::vector<Prop> Props;  // one per captured prop root, in capture order
};

// Records nested deeper than this are refused rather than read by unbounded recursion.
inline constexpr size_t kMaxPropDepth = 256;

serialize::Json LevelDataToJson(const LevelDataSO& record);
// False with "<path>: expected ..., got ..." (such as "Props[2].rot: expected ...").
bool LevelDataFromJson(const serialize::Json& j, LevelDataSO& out, std::string& error);

}  // namespace peekaro

namespace peekaro::serialize {

bool ReadLevelData(const Json& j, LevelDataSO& out, LoadContext& ctx);

// A record inline; null for none. A copy made by Instantiate shares the original's record.
template <>
struct FieldCodec<std::shared_ptr<LevelDataSO>> {
    static bool Read(const Json& j, std::shared_ptr<LevelDataSO>& out, LoadContext& ctx,
                     std::string& expected);
    static Json Write(const std::shared_ptr<LevelDataSO>& value, SaveContext& ctx);
};

// A list of templates, or null (or no key) for no list at all.
template <>
struct FieldCodec<std::optional<std::vector<Ref<PropData>>>> {
    static bool Read(const Json& j, std::optional<std::vector<Ref<PropData>>>& out,
                     LoadContext& ctx, std::string& expected);
    static Json Write(const std::optional<std::vector<Ref<PropData>>>& value, SaveContext& ctx);
};

}  // namespace peekaro::serialize
