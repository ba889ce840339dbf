/*
 * Converts the collected-state record to and from JSON. The two free functions supply a context
 * and hand over to the codecs below, where the record's codec reads its list and ObjectState's
 * codec reads each element. Every reading level fills a local first and hands it over only on
 * success.
 */
#include "game/save/PeekaroSaveDataSO.h"

#include <utility>

namespace peekaro {

serialize::Json PeekaroSaveDataToJson(const PeekaroSaveDataSO& record) {
    serialize::SaveContext ctx;
    return serialize::WriteValue(record, ctx);
}

bool PeekaroSaveDataFromJson(const serialize::Json& j, PeekaroSaveDataSO& out, std::string& error) {
    serialize::LoadContext ctx;
    // A failure part-way through the list leaves the caller's record untouched, because only this
    // local has been changed.
    PeekaroSaveDataSO read;
    if (!serialize::ReadValue(j, read, ctx)) {
        error = ctx.error();
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace peekaro

namespace peekaro::serialize {

bool FieldCodec<ObjectState>::Read(const Json& j, ObjectState& out, LoadContext& ctx,
                                   std::string& expected) {
    if (!j.is_object()) {
        expected = R"(an ObjectState record like {"isCollected": true})";
        return false;
    }
    ObjectState read;
    // An empty object skips the loop and yields a state that is not collected.
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.Key(it.key());
        if (it.key() != "isCollected") {
            ctx.Fail("a field of ObjectState (isCollected)", *it);
            return false;
        }
        if (!ReadValue(*it, read.isCollected, ctx)) return false;
    }
    out = read;
    return true;
}

Json FieldCodec<ObjectState>::Write(const ObjectState& value, SaveContext&) {
    // The inner braces form a key and value pair, which makes this an object; a single pair of
    // braces would give a two-element array.
    return Json{{"isCollected", value.isCollected}};
}

bool FieldCodec<PeekaroSaveDataSO>::Read(const Json& j, PeekaroSaveDataSO& out, LoadContext& ctx,
                                         std::string& expected) {
    if (!j.is_object()) {
        expected = R"(a PeekaroSaveDataSO record like {"objectsDetectedList": [...]})";
        return false;
    }
    PeekaroSaveDataSO read;
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.Key(it.key());
        if (it.key() != "objectsDetectedList") {
            ctx.Fail("a field of PeekaroSaveDataSO (objectsDetectedList)", *it);
            return false;
        }
        if (!ReadValue(*it, read.objectsDetectedList, ctx)) return false;
    }
    // Moved, not copied, since the local list is not needed again.
    out = std::move(read);
    return true;
}

Json FieldCodec<PeekaroSaveDataSO>::Write(const PeekaroSaveDataSO& value, SaveContext& ctx) {
    return Json{{"objectsDetectedList", WriteValue(value.objectsDetectedList, ctx)}};
}

}  // namespace peekaro::serialize
