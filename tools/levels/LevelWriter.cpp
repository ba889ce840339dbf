#include "LevelWriter.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "LevelThemes.h"

namespace peekaro::levels {

using nlohmann::json;

namespace {

// xorshift32: the same numbers on every compiler and library, unlike <random>'s distributions.
class Random {
  public:
    explicit Random(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() % 1000000u) / 1000000.0f;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

  private:
    uint32_t state_;
};

float Round2(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

json Vec(float x, float y, float z = 0) {
    return json::array({Round2(x), Round2(y), Round2(z)});
}

json Ref(const std::string& id) {
    return {{"ref", id}};
}

json Sprite(const std::string& key, const std::string& sortingLayer, int order = 0) {
    json c = {{"type", "SpriteRenderer"}, {"sprite", key}, {"sortingLayerName", sortingLayer}};
    if (order != 0) c["sortingOrder"] = order;
    return c;
}

struct Placed {
    float x, y, radius;
};

class LevelBuilder {
  public:
    explicit LevelBuilder(const LevelPlan& plan) : plan_(plan), random_(plan.seed) {}

    json Build() {
        if (plan_.areaThemes.size() < 2 || plan_.areaThemes.size() > 4)
            throw std::runtime_error(plan_.name + ": a level has 2 to 4 areas");
        json areas = json::array();
        for (size_t k = 0; k < plan_.areaThemes.size(); ++k) areas.push_back(BuildArea(int(k)));

        json kinds = json::array();
        for (size_t k = 0; k < kindEmoji_.size(); ++k)
            kinds.push_back({{"uniqueIndex", int(k)}, {"sprite", "emoji:" + kindEmoji_[k]}});

        objects_.push_back({{"id", "confetti"},
                            {"name", "Confetti"},
                            {"active", false},
                            {"transform", {{"position", Vec(0, 9, -2)}}},
                            {"components",
                             {{{"type", "ParticleSystem"},
                               {"playOnAwake", true},
                               {"loop", false},
                               {"burstCount", 160},
                               {"emitterSize", {kAreaWidth, 0.5f}},
                               {"minSpeed", 2},
                               {"maxSpeed", 6},
                               {"spreadDegrees", 60},
                               {"gravity", {0, -4}},
                               {"minLifetime", 2},
                               {"maxLifetime", 4},
                               {"minSize", {0.15f, 0.08f}},
                               {"maxSize", {0.3f, 0.15f}},
                               {"sortingLayer", 5}}}}});
        objects_.push_back({{"id", "level"},
                            {"name", "Level"},
                            {"components",
                             {{{"type", "PeekaroLevel"},
                               {"itemsReferencesList", kinds},
                               {"searchAreaList", areas},
                               {"confettiParticlesObject", Ref("confetti")}}}}});

        json meta = {{"generator", "peekaro-levels"}, {"seed", plan_.seed}};
        meta["themes"] = plan_.areaThemes;
        return {{"meta", meta}, {"objects", objects_}};
    }

  private:
    int KindOf(const std::string& emoji) {
        for (size_t k = 0; k < kindEmoji_.size(); ++k)
            if (kindEmoji_[k] == emoji) return int(k);
        kindEmoji_.push_back(emoji);
        return int(kindEmoji_.size() - 1);
    }

    // A free spot in the area, at least `gap` from everything placed in `against`; the best of
    // many tries when the area is crowded.
    Placed Spot(float cx, float radius, float margin, const std::vector<Placed>& against,
                float gap) {
        Placed best{cx, 0, radius};
        float bestDistance = -1;
        for (int attempt = 0; attempt < 60; ++attempt) {
            Placed p{
                random_.Range(cx - kAreaWidth / 2 + margin, cx + kAreaWidth / 2 - margin),
                random_.Range(-kAreaHeight / 2 + margin + 1.5f, kAreaHeight / 2 - margin - 1.0f),
                radius};
            float nearest = 1e9f;
            for (const Placed& q : against)
                nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y) - q.radius - radius);
            if (nearest >= gap) return p;
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = p;
            }
        }
        return best;
    }

    json BuildArea(int k) {
        const Theme& theme = ThemeNamed(plan_.areaThemes[size_t(k)]);
        const std::string a = "area" + std::to_string(k);
        const float cx = kAreaWidth * float(k);
        objects_.push_back({{"id", a},
                            {"name", "Area " + std::to_string(k + 1)},
                            {"transform", {{"position", Vec(0, 0)}}}});
        objects_.push_back({{"id", a + "-bg"},
                            {"name", "Background"},
                            {"parent", a},
                            {"transform", {{"position", Vec(cx, 0, 5)}}},
                            {"components", {Sprite("bg:" + theme.background, "Background")}}});

        // Kinds: a rotating pick from the theme, so neighbouring levels of a theme differ.
        std::vector<const FindableKind*> kinds;
        const int offset = random_.Below(int(theme.findables.size()));
        for (int i = 0; i < plan_.kindsPerArea && i < int(theme.findables.size()); ++i)
            kinds.push_back(&theme.findables[size_t((offset + i) % int(theme.findables.size()))]);

        json list = json::array();
        std::vector<Placed> findables;
        for (int i = 0; i < plan_.objectsPerArea; ++i) {
            const FindableKind& kind = *kinds[size_t(i % int(kinds.size()))];
            const float size = random_.Range(0.75f, 1.05f);
            Placed p = Spot(cx, size / 2, 0.6f, findables, 0.5f);
            findables.push_back(p);
            const std::string id = a + "-item" + std::to_string(i);
            objects_.push_back(
                {{"id", id},
                 {"name", "Item " + std::to_string(k + 1) + "." + std::to_string(i + 1)},
                 {"parent", a},
                 {"layer", kDetectableLayer},
                 {"transform",
                  {{"position", Vec(p.x, p.y)},
                   {"rotation", Round2(random_.Range(-25, 25))},
                   {"scale", Round2(size)}}},
                 {"components",
                  {Sprite("emoji:" + kind.emoji, "Items"),
                   {{"type", "BoxCollider2D"}, {"size", {0.9f, 0.9f}}},
                   {{"type", "DetectableObject"},
                    {"uniqueIndex", KindOf(kind.emoji)},
                    {"achievementType", kind.achievement}}}}});
            list.push_back(Ref(id));
        }
        for (int i = 0; i < plan_.coinsPerArea; ++i) {
            Placed p = Spot(cx, 0.35f, 0.8f, findables, 0.6f);
            findables.push_back(p);
            const std::string id = a + "-coin" + std::to_string(i);
            // The coin's picture sits on the first child of its first child.
            objects_.push_back(
                {{"id", id},
                 {"name", "Coin " + std::to_string(k + 1) + "." + std::to_string(i + 1)},
                 {"parent", a},
                 {"tag", "Coin"},
                 {"layer", kDetectableLayer},
                 {"transform", {{"position", Vec(p.x, p.y)}, {"scale", 0.7f}}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"size", {1.0f, 1.0f}}},
                   {{"type", "DetectableObject"}, {"uniqueIndex", -1}}}}});
            objects_.push_back({{"id", id + "-visual"},
                                {"name", "Visual"},
                                {"parent", id},
                                {"transform", {{"position", Vec(0, 0)}}}});
            objects_.push_back({{"id", id + "-sprite"},
                                {"name", "Sprite"},
                                {"parent", id + "-visual"},
                                {"transform", {{"position", Vec(0, 0)}}},
                                {"components", {Sprite("emoji:1FA99", "Items", 1)}}});
            list.push_back(Ref(id));
        }

        // Big props behind the objects: anywhere, overlapping each other; they take taps as
        // misses where no object is on top.
        std::vector<Placed> props;
        for (int i = 0; i < plan_.bigPropsPerArea; ++i) {
            const float size = random_.Range(1.1f, 2.6f);
            Placed p = Spot(cx, size / 2, 0.3f, props, -size / 3);
            props.push_back(p);
            const std::string& emoji =
                theme.bigProps[size_t(random_.Below(int(theme.bigProps.size())))];
            objects_.push_back(
                {{"id", a + "-prop" + std::to_string(i)},
                 {"name", "Prop"},
                 {"parent", a},
                 {"layer", kDetectableLayer},
                 {"transform", {{"position", Vec(p.x, p.y, 1)}, {"scale", Round2(size)}}},
                 {"components",
                  {Sprite("emoji:" + emoji, "Props", int(-p.y * 10)),
                   {{"type", "BoxCollider2D"}, {"size", {0.8f, 0.8f}}}}}});
        }
        // Small tufts in front: they may cover an object's edge, never its middle.
        for (int i = 0; i < plan_.smallPropsPerArea; ++i) {
            const float size = random_.Range(0.5f, 0.8f);
            Placed p = Spot(cx, size / 2, 0.3f, findables, 0.1f);
            const std::string& emoji =
                theme.smallProps[size_t(random_.Below(int(theme.smallProps.size())))];
            objects_.push_back(
                {{"id", a + "-tuft" + std::to_string(i)},
                 {"name", "Tuft"},
                 {"parent", a},
                 {"transform", {{"position", Vec(p.x, p.y, -1)}, {"scale", Round2(size)}}},
                 {"components", {Sprite("emoji:" + emoji, "Foreground")}}});
        }

        json area;
        area["detectableObjectsList"] = list;
        // The view may look a little way into the next area, so its cover (and lock) can be
        // seen at the edge while it is locked.
        const bool hasNext = k + 1 < int(plan_.areaThemes.size());
        area["searchAreaBoundary"] = {
            {"cameraLimitMinXOffset", -kAreaWidth / 2},
            {"cameraLimitMaxXOffset", cx + kAreaWidth / 2 + (hasNext ? kPeekIntoNextArea : 0)},
            {"cameraLimitMinYOffset", -kAreaHeight / 2},
            {"cameraLimitMaxYOffset", kAreaHeight / 2}};

        const std::string effect = a + "-unlock";
        objects_.push_back({{"id", effect},
                            {"name", "Unlock Effect"},
                            {"parent", a},
                            {"transform", {{"position", Vec(cx, 0, -3)}, {"scale", 5}}},
                            {"components",
                             {{{"type", "SpriteRenderer"},
                               {"sprite", "emoji:2728"},
                               {"sortingLayerName", "Effects"},
                               {"color", {1, 1, 1, 0}}},
                              {{"type", "Animator"}, {"states", {"AreaUnlock"}}}}}});
        area["unlockAreaAnimator"] = {{"ref", effect}, {"component", "Animator"}};

        if (k > 0) {
            // The cover hides the locked area and swallows taps (its layer is ignored).
            const std::string cover = a + "-cover";
            objects_.push_back({{"id", cover},
                                {"name", "Cover"},
                                {"parent", a},
                                {"layer", kCoverLayer},
                                {"transform", {{"position", Vec(cx, 0, -4)}}}});
            objects_.push_back({{"id", cover + "-fog"},
                                {"name", "Fog"},
                                {"parent", cover},
                                {"layer", kCoverLayer},
                                {"transform", {{"scale", {kAreaWidth, kAreaHeight, 1}}}},
                                {"components",
                                 {{{"type", "SpriteRenderer"},
                                   {"sprite", "shape:rect"},
                                   {"color", "#1d2a44e6"},
                                   {"sortingLayerName", "Overlay"}},
                                  {{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
            // Clouds along the edge that can be seen from the open area, the lock among them.
            const float edge = -kAreaWidth / 2 + 1.2f;
            for (int i = 0; i < 6; ++i) {
                const bool lock = i == 3;
                const float y = lock ? 3.0f : -7.5f + 3.0f * float(i);
                objects_.push_back(
                    {{"id", cover + std::to_string(i)},
                     {"name", lock ? "Lock" : "Cloud"},
                     {"parent", cover},
                     {"layer", kCoverLayer},
                     {"transform",
                      {{"position", Vec(edge + (lock ? 0.3f : (i % 2 ? 0.4f : -0.2f)), y, -0.5f)},
                       {"scale", lock ? 1.6f : 2.6f}}},
                     {"components",
                      {Sprite(std::string("emoji:") + (lock ? "1F512" : "2601-FE0F"), "Overlay",
                              lock ? 2 : 1)}}});
            }
            area["thingsToDisable"] = Ref(cover);
            // A flag at the opening shows the way in once the area is open.
            const std::string flag = a + "-flag";
            objects_.push_back(
                {{"id", flag},
                 {"name", "Opening Flag"},
                 {"parent", a},
                 {"active", false},
                 {"transform", {{"position", Vec(cx - kAreaWidth / 2, 7.5f, -1)}, {"scale", 1.4f}}},
                 {"components", {Sprite("emoji:1F6A9", "Foreground")}}});
            area["thingsToEnble"] = Ref(flag);
        }
        return area;
    }

    const LevelPlan& plan_;
    Random random_;
    json objects_ = json::array();
    std::vector<std::string> kindEmoji_;
};

}  // namespace

json WriteLevel(const LevelPlan& plan) {
    return LevelBuilder(plan).Build();
}

std::vector<LevelPlan> ShippedLevels() {
    std::vector<LevelPlan> plans;
    plans.push_back({.name = "Normal1", .seed = 101, .areaThemes = {"meadow", "forest"}});
    plans.push_back({.name = "Normal2", .seed = 202, .areaThemes = {"sea", "sand", "town"}});
    plans.push_back({.name = "Normal3", .seed = 303, .areaThemes = {"snow", "forest", "night"}});
    return plans;
}

}  // namespace peekaro::levels
