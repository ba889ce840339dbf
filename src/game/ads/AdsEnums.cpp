/*
 * Gives the slot states of both back-ends their text through one shared switch, which relies on
 * the two enumerations using the same numbers, 0 to 3; other values give empty text.
 */
#include "game/ads/AdsEnums.h"

namespace peekaro {

namespace {
const char* Name(int state) {
    switch (state) {
        case 0:
            return "Idle";
        case 1:
            return "IsLoading";
        case 2:
            return "IsLoaded";
        case 3:
            return "IsShowing";
    }
    return "";
}
}  // namespace

const char* StateName(AdsViewState state) {
    return Name(static_cast<int>(state));
}

const char* StateName(AdViewState state) {
    return Name(static_cast<int>(state));
}

}  // namespace peekaro
