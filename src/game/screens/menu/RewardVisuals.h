#pragma once
// Pictures the rewards' panels share.

#include "game/common/GameTypes.h"

namespace peekaro {

// The picture of a power-up, as the gameplay buttons and the store show it.
inline const char* PowerUpEmoji(PowerUpType type) {
    switch (type) {
        case PowerUpType::Magnifier:
            return "emoji:1F50D";
        case PowerUpType::Compass:
            return "emoji:1F9ED";
        case PowerUpType::HourGlass:
            return "emoji:23F3";
    }
    return "emoji:2753";
}

}  // namespace peekaro
