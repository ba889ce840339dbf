/*
 * Converts one remote variable between its record and a JSON object. Reading handles the keys in
 * turn and stops at the first bad one, while writing puts out all six fields whatever the type, so
 * a written record reads back whole.
 */
#include "game/remote/RemoteConfigVariableCodec.h"

namespace peekaro::serialize {

bool FieldCodec<RemoteConfigVariable>::Read(const Json& j, RemoteConfigVariable& out,
                                            LoadContext& ctx, std::string& expected) {
    if (!j.is_object()) {
        expected = "a remote variable {\"placeholderName\": .., \"variableType\": .., ...}";
        return false;
    }
    // Clears what a reused record held, so absent fields get the defaults. After a failed read,
    // the record holds whatever was read before the failure.
    out = RemoteConfigVariable{};
    for (const auto& [key, value] : j.items()) {
        // Keeps the key on the context's path while its value is read, so an error names the
        // field.
        auto scope = ctx.Key(key);
        bool ok = true;
        if (key == "placeholderName") {
            ok = ReadValue(value, out.placeholderName, ctx);
        } else if (key == "variableType") {
            ok = ReadValue(value, out.variableType, ctx);
        } else if (key == "boolValue") {
            ok = ReadValue(value, out.boolValue, ctx);
        } else if (key == "integerValue") {
            ok = ReadValue(value, out.integerValue, ctx);
        } else if (key == "floatValue") {
            ok = ReadValue(value, out.floatValue, ctx);
        } else if (key == "stringValue") {
            ok = ReadValue(value, out.stringValue, ctx);
        } else {
            ctx.Fail(
                "one of placeholderName, variableType, boolValue, integerValue, floatValue, "
                "stringValue",
                value);
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

Json FieldCodec<RemoteConfigVariable>::Write(const RemoteConfigVariable& v, SaveContext& ctx) {
    return {{"placeholderName", WriteValue(v.placeholderName, ctx)},
            {"variableType", WriteValue(v.variableType, ctx)},
            {"boolValue", v.boolValue},
            {"integerValue", v.integerValue},
            {"floatValue", WriteValue(v.floatValue, ctx)},
            {"stringValue", v.stringValue}};
}

}  // namespace peekaro::serialize
