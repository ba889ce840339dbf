#pragma once
// An asset record of collected states: one ObjectState per findable object, in the order of the
// level's object list. The running game keeps collected states in the key-value store
// (SaveSystem::GetDetectableItemCollectedState), not in this record.
//
// Its JSON form, as a record file or as a field value inline in a scene file:
//   {"objectsDetectedList": [{"isCollected": true}, {"isCollected": false}, ...]}
// Either key may be left out (an empty list, false). Reading refuses unknown keys, so a misspelt
// field is reported instead of silently dropped, and gives the JSON path of the first bad value.

#include <string>
#include <vector>

#include "engine/serialize/FieldCodec.h"

namespace peekaro {

struct ObjectState {
    bool isCollected = false;
};

struct PeekaroSaveDataSO {
    std::vector<ObjectState> objectsDetectedList;
};

serialize::Json PeekaroSaveDataToJson(const PeekaroSaveDataSO& record);
// False with "<path>: expected ..., got ..."; `out` is left as it was.
bool PeekaroSaveDataFromJson(const serialize::Json& j, PeekaroSaveDataSO& out, std::string& error);

}  // namespace peekaro

namespace peekaro::serialize {

template <>
struct FieldCodec<ObjectState> {
    static bool Read(const Json& j, ObjectState& out, LoadContext& ctx, std::string& expected);
    static Json Write(const ObjectState& value, SaveContext& ctx);
};

template <>
struct FieldCodec<PeekaroSaveDataSO> {
    static bool Read(const Json& j, PeekaroSaveDataSO& out, LoadContext& ctx,
                     std::string& expected);
    static Json Write(const PeekaroSaveDataSO& value, SaveContext& ctx);
};

}  // namespace peekaro::serialize
