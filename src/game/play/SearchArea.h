#pragma once
// The plain records of a level: its search areas, their camera rectangles and the kind table.
// Each reads from a scene file as a JSON object with its fields by name.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/serialize/FieldCodec.h"

namespace peekaro {

class DetectableObject;

// Absolute edges of the rectangle the camera view stays in, in world units.
struct SearchAreaBoundry {
    float cameraLimitMinXOffset = 0;
    float cameraLimitMaxXOffset = 0;
    float cameraLimitMinYOffset = 0;
    float cameraLimitMaxYOffset = 0;
};

struct SearchArea {
    std::vector<Ref<DetectableObject>> detectableObjectsList;
    SearchAreaBoundry searchAreaBoundary;
    Ref<SceneObject> thingsToEnble;
    Ref<SceneObject> thingsToDisable;
    Ref<Animator> unlockAreaAnimator;
};

// One kind of object; the table is ordered so that entry k has uniqueIndex k.
struct ItemsReferences {
    int32_t uniqueIndex = 0;
    Sprite sprite;
};

}  // namespace peekaro

namespace peekaro::serialize {

// Reads the listed members of a record from a JSON object; unknown keys are refused so that a
// misspelt field name in a level file is reported instead of silently ignored.
template <class R>
struct RecordCodec {
    template <class... Members>
    static bool Read(const Json& j, R& out, LoadContext& ctx, std::string& expected,
                     const char* recordName, const Members&... members) {
        if (!j.is_object()) {
            expected = std::string("an object (") + recordName + ")";
            return false;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            bool ok = true;
            (
                [&] {
                    if (known || it.key() != members.first) return;
                    known = true;
                    auto scope = ctx.Key(it.key());
                    ok = ReadValue(it.value(), out.*(members.second), ctx);
                }(),
                ...);
            if (!known) {
                auto scope = ctx.Key(it.key());
                std::string list;
                ((list += (list.empty() ? "" : ", ") + std::string(members.first)), ...);
                ctx.Fail(std::string("a field of ") + recordName + " (" + list + ")", it.value());
                return false;
            }
            if (!ok) return false;
        }
        return true;
    }
    template <class... Members>
    static Json Write(const R& value, SaveContext& ctx, const Members&... members) {
        Json out = Json::object();
        ((out[members.first] = WriteValue(value.*(members.second), ctx)), ...);
        return out;
    }
};

template <>
struct FieldCodec<SearchAreaBoundry> {
    static bool Read(const Json& j, SearchAreaBoundry& out, LoadContext& ctx,
                     std::string& expected);
    static Json Write(const SearchAreaBoundry& value, SaveContext& ctx);
};

template <>
struct FieldCodec<SearchArea> {
    static bool Read(const Json& j, SearchArea& out, LoadContext& ctx, std::string& expected);
    static Json Write(const SearchArea& value, SaveContext& ctx);
};

template <>
struct FieldCodec<ItemsReferences> {
    static bool Read(const Json& j, ItemsReferences& out, LoadContext& ctx, std::string& expected);
    static Json Write(const ItemsReferences& value, SaveContext& ctx);
};

}  // namespace peekaro::serialize
