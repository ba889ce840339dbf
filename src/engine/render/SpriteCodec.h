#pragma once
// Sprites in scene files: the library key as a string ("emoji:1F431", "bg:meadow",
// "shape:circle", a PNG path), or null for none. A key the library cannot make fails the load
// with the reason.

#include "engine/render/Sprite.h"
#include "engine/serialize/FieldCodec.h"

namespace peekaro::serialize {

template <>
struct FieldCodec<Sprite> {
    static bool Read(const Json& j, Sprite& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Sprite& s, SaveContext& ctx);
};

}  // namespace peekaro::serialize
