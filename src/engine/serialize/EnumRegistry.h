#pragma once
// Enum types that scene files name by member ("OutQuad", "Horizontal").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace peekaro::serialize {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> members;

    const int64_t* Find(std::string_view member) const;
    const std::string* NameOf(int64_t value) const;
    std::string MemberList() const;  // "A, B, C"
};

// Registers (or replaces) the members of an enum type. Returns the stored record.
const EnumInfo& RegisterEnumInfo(std::type_index type, std::string name,
                                 std::vector<std::pair<std::string, int64_t>> members);
const EnumInfo* FindEnumInfo(std::type_index type);

template <class E>
void RegisterEnum(const char* enumName, std::initializer_list<std::pair<const char*, E>> members) {
    static_assert(std::is_enum_v<E>);
    std::vector<std::pair<std::string, int64_t>> list;
    list.reserve(members.size());
    for (const auto& [memberName, value] : members)
        list.emplace_back(memberName, static_cast<int64_t>(value));
    RegisterEnumInfo(std::type_index(typeid(E)), enumName, std::move(list));
}

}  // namespace peekaro::serialize
