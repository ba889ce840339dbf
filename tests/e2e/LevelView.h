#pragma once
// Where a shipped level's things are on the screen once its opening flight has settled, for
// scripted taps on the peekaro binary: the camera flies to the first area's unlock effect at
// the widest zoom and is clamped into the area's rectangle (540 x 960 pixels).

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro {

inline const std::filesystem::path kLevels =
    std::filesystem::path(PEEKARO_SOURCE_DIR) / "content" / "levels";

struct Target {
    std::string name;
    int index;   // in the level's object list, which is the stored flag's index
    float x, y;  // screen pixels
};

class LevelView {
  public:
    explicit LevelView(const std::string& level) {
        std::ifstream in(kLevels / (level + ".json"));
        doc_ = nlohmann::json::parse(in);
        for (const auto& o : doc_["objects"]) byId_[o["id"].get<std::string>()] = o;
        for (const auto& o : doc_["objects"])
            for (const auto& c : o.value("components", nlohmann::json::array()))
                if (c["type"] == "PeekaroLevel") area_ = c["searchAreaList"][0];
        const auto& b = area_["searchAreaBoundary"];
        const float zoom = kMaxZoomByUnlockedAreas.front();
        const float halfWidth = zoom * 540.0f / 960.0f;
        const auto& effect = byId_.at(area_["unlockAreaAnimator"]["ref"].get<std::string>());
        camX_ = std::clamp(effect["transform"]["position"][0].get<float>(),
                           b["cameraLimitMinXOffset"].get<float>() + halfWidth,
                           b["cameraLimitMaxXOffset"].get<float>() - halfWidth);
        camY_ = std::clamp(effect["transform"]["position"][1].get<float>(),
                           b["cameraLimitMinYOffset"].get<float>() + zoom,
                           b["cameraLimitMaxYOffset"].get<float>() - zoom);
        ppu_ = 960.0f / (2 * zoom);
    }

    // The first area's objects to find (coins aside) where the view shows them clear of the
    // interface.
    std::vector<Target> VisibleObjects() const {
        std::vector<Target> out;
        int index = 0;
        for (const auto& ref : area_["detectableObjectsList"]) {
            const std::string id = ref["ref"];
            const auto& o = byId_.at(id);
            const int i = index++;
            if (o.value("tag", "") == "Coin") continue;
            if (auto t = InView(id, i)) out.push_back(*t);
        }
        return out;
    }

    // Props of the first area that take taps (a miss), in view and well away from every object
    // to find or coin, so a tap on one hits the prop alone.
    std::vector<Target> VisibleProps() const {
        std::vector<std::pair<float, float>> findables;
        for (const auto& ref : area_["detectableObjectsList"])
            findables.push_back(WorldOf(ref["ref"].get<std::string>()));
        std::vector<Target> out;
        for (const auto& [id, o] : byId_) {
            if (o.value("name", "") != "Prop" || o.value("parent", "") != "area0") continue;
            bool collider = false;
            for (const auto& c : o.value("components", nlohmann::json::array()))
                collider |= c["type"] == "BoxCollider2D";
            if (!collider || o["transform"].value("scale", 1.0f) < 1.2f) continue;
            // Named, not a structured binding: Clang 14 cannot capture those in a lambda.
            const auto at = WorldOf(id);
            const bool clear = std::none_of(findables.begin(), findables.end(), [&](auto f) {
                return std::hypot(f.first - at.first, f.second - at.second) < 1.2f;
            });
            if (clear)
                if (auto t = InView(id, -1)) out.push_back(*t);
        }
        return out;
    }

    // Screen pixels of a world point.
    std::pair<float, float> Screen(float wx, float wy) const {
        return {270 + (wx - camX_) * ppu_, 480 + (wy - camY_) * ppu_};
    }

  private:
    std::pair<float, float> WorldOf(const std::string& id) const {
        float x = 0, y = 0;
        for (std::string at = id; !at.empty();) {
            const auto& o = byId_.at(at);
            if (o.contains("transform") && o["transform"].contains("position")) {
                x += o["transform"]["position"][0].get<float>();
                y += o["transform"]["position"][1].get<float>();
            }
            at = o.contains("parent") ? o["parent"].get<std::string>() : "";
        }
        return {x, y};
    }

    std::optional<Target> InView(const std::string& id, int index) const {
        const auto [wx, wy] = WorldOf(id);
        const auto [sx, sy] = Screen(wx, wy);
        // Clear of the top and bottom bars, the limit's tab and the power-up buttons.
        if (sx < 30 || sx > 400 || sy < 230 || sy > 780) return std::nullopt;
        return Target{byId_.at(id)["name"], index, sx, sy};
    }

    nlohmann::json doc_;
    std::map<std::string, nlohmann::json> byId_;
    nlohmann::json area_;
    float camX_ = 0, camY_ = 0, ppu_ = 1;
};

inline std::vector<Target> VisibleTargets(const std::string& level) {
    return LevelView(level).VisibleObjects();
}

// The first area's objects to find, coins aside.
inline int ObjectsToFindInFirstArea(const std::string& level) {
    std::ifstream in(kLevels / (level + ".json"));
    nlohmann::json doc = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> byId;
    for (const auto& o : doc["objects"]) byId[o["id"].get<std::string>()] = o;
    int count = 0;
    for (const auto& o : doc["objects"])
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c["type"] == "PeekaroLevel")
                for (const auto& ref : c["searchAreaList"][0]["detectableObjectsList"])
                    count += byId.at(ref["ref"].get<std::string>()).value("tag", "") != "Coin";
    return count;
}

// One tap a second from `firstFrame` on: each held for two frames.
inline std::string TapScript(const std::vector<Target>& targets, int firstFrame, int every = 60) {
    std::string script;
    int frame = firstFrame;
    for (const Target& t : targets) {
        script += fmt::format("{} 0 began {} {}\n{} 0 ended {} {}\n", frame, t.x, t.y, frame + 2,
                              t.x, t.y);
        frame += every;
    }
    return script;
}

inline size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace peekaro
