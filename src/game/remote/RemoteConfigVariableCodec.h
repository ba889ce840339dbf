#pragma once
// Scene files write a remote variable as an object of its fields:
//   {"placeholderName": "canShowBanner", "variableType": "BoolType", "boolValue": true}
// Fields left out keep a new record's values.

#include "engine/serialize/FieldCodec.h"
#include "game/remote/RemoteConfigVariable.h"

namespace peekaro::serialize {

template <>
struct FieldCodec<RemoteConfigVariable> {
    static bool Read(const Json& j, RemoteConfigVariable& out, LoadContext& ctx,
                     std::string& expected);
    static Json Write(const RemoteConfigVariable& v, SaveContext& ctx);
};

}  // namespace peekaro::serialize
