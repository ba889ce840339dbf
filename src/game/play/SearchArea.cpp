/*
 * Converts search areas, their camera limits and item references between JSON and records. Each
 * codec pairs key strings with member pointers and hands them to RecordCodec, which does the
 * field-by-field work. Read and Write list the same pairs separately, so a field must be added to
 * both.
 */
#include "game/play/SearchArea.h"

#include <utility>

#include "engine/render/SpriteCodec.h"
#include "game/play/DetectableObject.h"

namespace peekaro::serialize {

namespace {

// Deduces the record and field types from the member pointer, so each pair keeps its exact type
// and one call can mix numbers, lists and references.
template <class R, class F>
std::pair<const char*, F R::*> M(const char* name, F R::*member) {
    return {name, member};
}

}  // namespace

bool FieldCodec<SearchAreaBoundry>::Read(const Json& j, SearchAreaBoundry& out, LoadContext& ctx,
                                         std::string& expected) {
    using B = SearchAreaBoundry;
    return RecordCodec<B>::Read(j, out, ctx, expected, "SearchAreaBoundry",
                                M("cameraLimitMinXOffset", &B::cameraLimitMinXOffset),
                                M("cameraLimitMaxXOffset", &B::cameraLimitMaxXOffset),
                                M("cameraLimitMinYOffset", &B::cameraLimitMinYOffset),
                                M("cameraLimitMaxYOffset", &B::cameraLimitMaxYOffset));
}

// A key written here but missing from Read would make the saved level fail to load, since unknown
// keys are rejected.
Json FieldCodec<SearchAreaBoundry>::Write(const SearchAreaBoundry& value, SaveContext& ctx) {
    using B = SearchAreaBoundry;
    return RecordCodec<B>::Write(value, ctx, M("cameraLimitMinXOffset", &B::cameraLimitMinXOffset),
                                 M("cameraLimitMaxXOffset", &B::cameraLimitMaxXOffset),
                                 M("cameraLimitMinYOffset", &B::cameraLimitMinYOffset),
                                 M("cameraLimitMaxYOffset", &B::cameraLimitMaxYOffset));
}

// The boundary is a nested record with its own codec above. The key thingsToEnble must keep this
// spelling, because level files use it.
bool FieldCodec<SearchArea>::Read(const Json& j, SearchArea& out, LoadContext& ctx,
                                  std::string& expected) {
    using A = SearchArea;
    return RecordCodec<A>::Read(
        j, out, ctx, expected, "SearchArea", M("detectableObjectsList", &A::detectableObjectsList),
        M("searchAreaBoundary", &A::searchAreaBoundary), M("thingsToEnble", &A::thingsToEnble),
        M("thingsToDisable", &A::thingsToDisable), M("unlockAreaAnimator", &A::unlockAreaAnimator));
}

Json FieldCodec<SearchArea>::Write(const SearchArea& value, SaveContext& ctx) {
    using A = SearchArea;
    return RecordCodec<A>::Write(
        value, ctx, M("detectableObjectsList", &A::detectableObjectsList),
        M("searchAreaBoundary", &A::searchAreaBoundary), M("thingsToEnble", &A::thingsToEnble),
        M("thingsToDisable", &A::thingsToDisable), M("unlockAreaAnimator", &A::unlockAreaAnimator));
}

// uniqueIndex is the kind number that ties a sprite to the objects and list entries carrying the
// same number.
bool FieldCodec<ItemsReferences>::Read(const Json& j, ItemsReferences& out, LoadContext& ctx,
                                       std::string& expected) {
    using I = ItemsReferences;
    return RecordCodec<I>::Read(j, out, ctx, expected, "ItemsReferences",
                                M("uniqueIndex", &I::uniqueIndex), M("sprite", &I::sprite));
}

Json FieldCodec<ItemsReferences>::Write(const ItemsReferences& value, SaveContext& ctx) {
    using I = ItemsReferences;
    return RecordCodec<I>::Write(value, ctx, M("uniqueIndex", &I::uniqueIndex),
                                 M("sprite", &I::sprite));
}

}  // namespace peekaro::serialize
