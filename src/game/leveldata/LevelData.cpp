/*
 * Converts prop layout records to and from JSON and supplies the codecs for the component fields
 * that hold records and template lists. Reading runs from ReadLevelData into ReadPropList and
 * ReadProp, which call each other for nested children while the LoadContext follows the path; the
 * first failure is noted there and false travels back up. Writing mirrors this with WriteProp
 * below LevelDataToJson. The record codec tries SharedValues before the inline form, so that a
 * copied component can keep the same record.
 */
#include "game/leveldata/LevelData.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"

namespace peekaro {

PEEKARO_COMPONENT_TYPE(PropData, [](auto& t) { t.Field("index", &PropData::index); });

namespace {

serialize::Json Number(float v) {
    return serialize::WritableFloat(v);
}

// Always the four components: a record keeps the rotation exactly, in every axis.
serialize::Json WriteProp(const Prop& p) {
    // Made an array explicitly: a default Json is null, which ReadPropList would refuse for a prop
    // without children.
    serialize::Json children = serialize::Json::array();
    for (const Prop& c : p.childPropsList) children.push_back(WriteProp(c));
    // Braces holding only pairs that start with a string become an object, other braces an array.
    // That gives rot as an object and pos and scale as arrays, the shapes ReadProp demands.
    return serialize::Json{{"Index", p.Index},
                           {"pos", {Number(p.pos.x), Number(p.pos.y), Number(p.pos.z)}},
                           {"rot",
                            {{"x", Number(p.rot.x)},
                             {"y", Number(p.rot.y)},
                             {"z", Number(p.rot.z)},
                             {"w", Number(p.rot.w)}}},
                           {"scale", {Number(p.scale.x), Number(p.scale.y), Number(p.scale.z)}},
                           {"childPropsList", std::move(children)}};
}

// Fixes the shape before the general reader sees the value: [1, 2] fails on its length, and an
// object fails whatever ReadValue might accept for a Vec3.
bool ReadVector(const serialize::Json& j, Vec3& out, serialize::LoadContext& ctx) {
    if (!j.is_array() || j.size() != 3) {
        ctx.Fail("three numbers [x, y, z]", j);
        return false;
    }
    return serialize::ReadValue(j, out, ctx);
}

// Declared ahead because ReadProp and ReadPropList call each other.
bool ReadPropList(const serialize::Json& j, std::vector<Prop>& out, serialize::LoadContext& ctx,
                  size_t depth);

// Takes the keys in whatever order they come and checks the required ones at the end. A failure
// can leave `out` partly filled, so the outermost callers here read into a fresh record.
bool ReadProp(const serialize::Json& j, Prop& out, serialize::LoadContext& ctx, size_t depth) {
    if (!j.is_object()) {
        ctx.Fail(R"(a prop like {"Index": 3, "pos": [..], "rot": {..}, "scale": [..]})", j);
        return false;
    }
    // Roots have depth 1 and each childPropsList adds one, so level 256 is still read and level
    // 257 is refused before going deeper.
    if (depth > kMaxPropDepth) {
        ctx.Fail("props nested at most " + std::to_string(kMaxPropDepth) + " deep", j);
        return false;
    }
    bool hasPos = false, hasRot = false, hasScale = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        auto scope = ctx.Key(key);
        if (key == "Index") {
            if (!serialize::ReadValue(*it, out.Index, ctx)) return false;
        } else if (key == "pos") {
            if (!ReadVector(*it, out.pos, ctx)) return false;
            hasPos = true;
        } else if (key == "rot") {
            // Only the quaternion form: a record is written by a capture, never by hand in degrees.
            if (!it->is_object()) {
                ctx.Fail(R"(a quaternion {"x": .., "y": .., "z": .., "w": ..})", *it);
                return false;
            }
            if (!serialize::ReadValue(*it, out.rot, ctx)) return false;
            hasRot = true;
        } else if (key == "scale") {
            if (!ReadVector(*it, out.scale, ctx)) return false;
            hasScale = true;
        } else if (key == "childPropsList") {
            if (!ReadPropList(*it, out.childPropsList, ctx, depth + 1)) return false;
        } else {
            ctx.Fail("a field of Prop (Index, pos, rot, scale, childPropsList)", *it);
            return false;
        }
    }
    // Only the first absent key is reported, in this order: a prop lacking both rot and scale
    // names rot.
    const char* missing = !hasPos ? "pos" : !hasRot ? "rot" : !hasScale ? "scale" : nullptr;
    if (missing) {
        // The loop never visited this key, so it is entered here to make the reported path end in
        // the missing field.
        auto scope = ctx.Key(missing);
        ctx.FailMessage(ctx.Path(), "expected a value, got nothing");
        return false;
    }
    return true;
}

bool ReadPropList(const serialize::Json& j, std::vector<Prop>& out, serialize::LoadContext& ctx,
                  size_t depth) {
    if (!j.is_array()) {
        ctx.Fail("a list of props", j);
        return false;
    }
    // Sized once before reading, so each element is filled in place and `out[i]` stays valid while
    // its nested lists grow.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        auto index = ctx.Index(i);
        if (!ReadProp(j[i], out[i], ctx, depth)) return false;
    }
    return true;
}

}  // namespace

serialize::Json LevelDataToJson(const LevelDataSO& record) {
    serialize::Json props = serialize::Json::array();
    for (const Prop& p : record.Props) props.push_back(WriteProp(p));
    return serialize::Json{{"isUpdated", record.isUpdated}, {"Props", std::move(props)}};
}

bool LevelDataFromJson(const serialize::Json& j, LevelDataSO& out, std::string& error) {
    serialize::LoadContext ctx;
    // Read into a local record, so `out` is untouched when the input is refused.
    LevelDataSO read;
    if (!serialize::ReadLevelData(j, read, ctx)) {
        // The fixed text covers a refusal that left no message in the context.
        error = ctx.failed() ? ctx.error() : "expected a LevelDataSO record";
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace peekaro

namespace peekaro::serialize {

// A key that is left out keeps the value already in `out`, so the defaults hold only for a fresh
// record. An empty object is accepted.
bool ReadLevelData(const Json& j, LevelDataSO& out, LoadContext& ctx) {
    if (!j.is_object()) {
        ctx.Fail(R"(a LevelDataSO record like {"isUpdated": true, "Props": [...]})", j);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        auto scope = ctx.Key(it.key());
        if (it.key() == "isUpdated") {
            if (!ReadValue(*it, out.isUpdated, ctx)) return false;
        } else if (it.key() == "Props") {
            if (!ReadPropList(*it, out.Props, ctx, 1)) return false;
        } else {
            ctx.Fail("a field of LevelDataSO (isUpdated, Props)", *it);
            return false;
        }
    }
    return true;
}

bool FieldCodec<std::shared_ptr<LevelDataSO>>::Read(const Json& j,
                                                    std::shared_ptr<LevelDataSO>& out,
                                                    LoadContext& ctx, std::string&) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Tried before the inline form because Write may have put a token in place of the record;
    // taking it yields the live record itself, not a duplicate.
    if (auto shared = SharedValues::Take<LevelDataSO>(j)) {
        out = std::move(shared);
        return true;
    }
    auto record = std::make_shared<LevelDataSO>();
    if (!ReadLevelData(j, *record, ctx)) return false;
    // Assigned only after the whole record was read, so a failed read keeps the previous pointer.
    out = std::move(record);
    return true;
}

Json FieldCodec<std::shared_ptr<LevelDataSO>>::Write(const std::shared_ptr<LevelDataSO>& value,
                                                     SaveContext&) {
    if (!value) return nullptr;
    // A null token means that sharing does not apply here, and the record is written out in full.
    if (Json token = SharedValues::Share(value); !token.is_null()) return token;
    return LevelDataToJson(*value);
}

bool FieldCodec<std::optional<std::vector<Ref<PropData>>>>::Read(
    const Json& j, std::optional<std::vector<Ref<PropData>>>& out, LoadContext& ctx,
    std::string& expected) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Emplaced before reading: the references resolved later point into this very list.
    out.emplace();
    if (!FieldCodec<std::vector<Ref<PropData>>>::Read(j, *out, ctx, expected)) {
        // Only the list codec's general wording is widened to mention null; a more specific
        // expectation passes through unchanged.
        if (expected == "a list") expected = "a list of PropData references, or null";
        return false;
    }
    return true;
}

Json FieldCodec<std::optional<std::vector<Ref<PropData>>>>::Write(
    const std::optional<std::vector<Ref<PropData>>>& value, SaveContext& ctx) {
    // Keeps "no list" distinct from an empty list, a difference GenerateData acts on: it stops
    // with a warning only for the former.
    if (!value) return nullptr;
    return FieldCodec<std::vector<Ref<PropData>>>::Write(*value, ctx);
}

}  // namespace peekaro::serialize
