// Remote configuration documents: any bytes a server may send. A document is refused with a
// reason or accepted; an accepted one holds only plain values, every key the game reads has the
// type it is read as, and writing it out and reading it again accepts the same document.
#include <cmath>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "game/remote/RemoteConfigVariable.h"
#include "services/remote/RemoteDocument.h"

namespace {

using peekaro::services::RemoteValueType;

// Built once on the first call and kept for the whole run, since the target runs once per input.
// Every call returns the same map, which lets the loop below compare find() from one call with
// end() from another.
const peekaro::services::RemoteValueTypes& GameTypes() {
    static const peekaro::services::RemoteValueTypes types = [] {
        peekaro::services::RemoteValueTypes t;
        for (const auto& v : peekaro::DefaultRemoteConfigVariables()) {
            const std::string key(peekaro::AdPlaceholderName(v.placeholderName));
            t[key] = v.variableType == peekaro::RemoteConfigVariableType::BoolType
                         ? RemoteValueType::Bool
                         : RemoteValueType::Integer;
        }
        // The game's variables yield only Bool and Integer, so these two made-up keys are what
        // brings the Float and String cases into play.
        t["someFloat"] = RemoteValueType::Float;
        t["someText"] = RemoteValueType::String;
        return t;
    }();
    return types;
}

}  // namespace

PEEKARO_FUZZ_TARGET(RemoteDocument) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto doc = peekaro::services::ParseRemoteDocument(text, GameTypes(), error);
    if (!doc) {
        PEEKARO_FUZZ_CHECK("remote_document", !error.empty(), "a refusal without a reason");
        return;
    }
    PEEKARO_FUZZ_CHECK("remote_document", doc->is_object(),
                       "accepted a document that is no object");
    for (const auto& [key, value] : doc->items()) {
        // nlohmann counts null as primitive, so null needs its own test.
        PEEKARO_FUZZ_CHECK("remote_document", value.is_primitive() && !value.is_null(),
                           "accepted a value that is not plain: " + key);
        auto type = GameTypes().find(key);
        // A key without a declared type only has to be plain, which was checked just above.
        if (type == GameTypes().end()) continue;
        switch (type->second) {
            case RemoteValueType::Bool:
                PEEKARO_FUZZ_CHECK("remote_document", value.is_boolean(), "a flag that is no bool");
                break;
            case RemoteValueType::Integer: {
                // A value that is no number becomes 0.5, which fails the whole-number test instead
                // of making get() throw. A double holds every 32-bit integer exactly, so 30 and
                // 30.0 both pass while 2147483648 fails the upper bound.
                const double d = value.is_number() ? value.get<double>() : 0.5;
                PEEKARO_FUZZ_CHECK("remote_document",
                                   d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0,
                                   "an integer that is not a whole 32-bit number: " + key);
                break;
            }
            case RemoteValueType::Float:
                // is_number() has to come first: get<double>() throws on a string.
                PEEKARO_FUZZ_CHECK("remote_document",
                                   value.is_number() && std::isfinite(value.get<double>()),
                                   "a float that is not a finite number");
                break;
            case RemoteValueType::String:
                PEEKARO_FUZZ_CHECK("remote_document", value.is_string(),
                                   "a text that is no string");
                break;
        }
    }
    std::string again;
    // The replace handler turns invalid UTF-8 into the replacement character, where the default
    // handler would throw out of dump(). Text may therefore differ from the first document, and
    // only acceptance is checked, not equality.
    auto reread = peekaro::services::ParseRemoteDocument(
        doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), GameTypes(), again);
    PEEKARO_FUZZ_CHECK("remote_document", reread.has_value(),
                       "an accepted document, written out, is refused: " + again);
}
