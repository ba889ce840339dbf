#pragma once
// One remote variable of the remote configuration table: which placeholder it is, which of its
// four values is fetched, cached and restored, and those values.

#include <cstdint>
#include <string>
#include <vector>

#include "game/remote/AdPlaceholders.h"

namespace peekaro {

enum class RemoteConfigVariableType {
    BoolType = 0,
    IntegerType = 1,
    FloatType = 2,
    StringType = 3
};

struct RemoteConfigVariable {
    AD_Placeholders placeholderName = AD_Placeholders::canShowBanner;
    RemoteConfigVariableType variableType = RemoteConfigVariableType::BoolType;
    bool boolValue = true;
    int32_t integerValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// The type each placeholder's entry must have.
RemoteConfigVariableType ExpectedVariableType(AD_Placeholders placeholder);

// The table this build ships with: one entry per placeholder with the value a player of this
// build gets before any fetch. content/remote-config.json serves the same values.
std::vector<RemoteConfigVariable> DefaultRemoteConfigVariables();

}  // namespace peekaro
