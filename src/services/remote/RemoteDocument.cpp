/*
 * Turns received text into a JSON object of plain values, or refuses it whole with a one-line
 * reason. ParseRemoteDocument settles the outer shape first, then takes the entries one at a time:
 * key length, plain value and, for a key with a listed type, Fits. The first entry that fails ends
 * the parse, so no part of a refused document reaches the caller.
 */
#include "services/remote/RemoteDocument.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace peekaro::services {
namespace {

const char* TypeName(RemoteValueType t) {
    switch (t) {
        case RemoteValueType::Bool:
            return "true or false";
        case RemoteValueType::Integer:
            return "a whole number of 32 bits";
        case RemoteValueType::Float:
            return "a number";
        case RemoteValueType::String:
            return "a string";
    }
    return "a value";
}

bool IsWhole32(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        // An unsigned value is compared as unsigned: 18446744073709551615 read as int64_t would
        // turn into -1 and pass the range test below.
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        const auto n = v.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // A float counts as whole when flooring leaves it unchanged: 5.0 and 1e3 pass, 5.5 does
        // not.
        return std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int32_t>::min() &&
               d <= std::numeric_limits<int32_t>::max();
    }
    return false;
}

bool Fits(const nlohmann::json& v, RemoteValueType t) {
    switch (t) {
        case RemoteValueType::Bool:
            return v.is_boolean();
        case RemoteValueType::Integer:
            return IsWhole32(v);
        case RemoteValueType::Float:
            // The value must also fit a float: 1e39 is finite as a double but above the largest
            // float, so it is refused.
            return v.is_number() && std::isfinite(v.get<double>()) &&
                   std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
        case RemoteValueType::String:
            return v.is_string();
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> ParseRemoteDocument(std::string_view text,
                                                  const RemoteValueTypes& types,
                                                  std::string& error) {
    // The last argument turns exceptions off, so bad text gives a discarded value instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = text.empty() ? "the document is empty" : "the document is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not a JSON object of keys and values";
        return std::nullopt;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key.empty() || key.size() > kMaxRemoteKeyLength) {
            error = fmt::format("a key is empty or longer than {} characters", kMaxRemoteKeyLength);
            return std::nullopt;
        }
        // The library counts null as primitive, hence the second test.
        if (!value.is_primitive() || value.is_null()) {
            error = fmt::format("\"{}\" holds {}, expected a plain value", key,
                                value.is_null() ? "null" : value.type_name());
            return std::nullopt;
        }
        auto type = types.find(key);
        if (type != types.end() && !Fits(value, type->second)) {
            error = fmt::format("\"{}\" is {}, expected {}", key, value.dump().substr(0, 40),
                                TypeName(type->second));
            return std::nullopt;
        }
    }
    return doc;
}

}  // namespace peekaro::services
