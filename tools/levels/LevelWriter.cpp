#include "LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "LevelThemes.h"
#include "LevelTutorial.h"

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

// Two decimals as a double, so files read 0.54 rather than a float's long tail.
double Round2(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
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

// The highlight ring of a findable object: hidden until the magnifier or a lesson shows it,
// drawn over the object and what stands in front of it, a little larger than the object.
json Ring(const std::string& id) {
    return {{"id", id + "-ring"},
            {"name", "Highlight Ring"},
            {"parent", id},
            {"active", false},
            {"transform", {{"scale", 1.5}}},
            {"components",
             {{{"type", "SpriteRenderer"},
               {"sprite", "shape:ring:14"},
               {"color", "#ffd54aff"},
               {"sortingLayerName", "Effects"}}}}};
}

// A prop's kind for layout capture: the first code point of its picture, and above all code
// points for the small things in front, so a rebuild puts a rock back in front or behind as it
// was.
constexpr int kFrontPropIndex = 0x1000000;
int PropIndex(const std::string& emoji, bool inFront) {
    return static_cast<int>(std::stoul(emoji.substr(0, emoji.find_first_of("-:")), nullptr, 16)) +
           (inFront ? kFrontPropIndex : 0);
}

struct Box {
    float x0, y0, x1, y1;
    bool Contains(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box Square(float x, float y, float half) {
    return {x - half, y - half, x + half, y + half};
}

// Where an open area's flag stands: inside its left edge, so it hides nothing of the area before.
constexpr float kFlagInset = 0.8f;
constexpr float kFlagHeight = 7.5f;

struct Placed {
    float x, y, radius;
};

// What the player sees of a findable object, and the things in front of it so far.
struct Shown {
    Box seen;
    float x, y;
};

// The share of `seen` that `fronts` and `extra` hide, sampled on a 10 x 10 grid.
float CoveredShare(const Box& seen, const std::vector<Box>& fronts, const Box& extra) {
    constexpr int kGrid = 10;
    int covered = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            const float x = seen.x0 + (float(i) + 0.5f) * (seen.x1 - seen.x0) / kGrid;
            const float y = seen.y0 + (float(j) + 0.5f) * (seen.y1 - seen.y0) / kGrid;
            covered +=
                extra.Contains(x, y) || std::any_of(fronts.begin(), fronts.end(),
                                                    [&](const Box& f) { return f.Contains(x, y); });
        }
    return float(covered) / float(kGrid * kGrid);
}

class LevelBuilder {
  public:
    explicit LevelBuilder(const LevelPlan& plan)
        : plan_(plan), shape_(ShapeFor(plan.difficulty)), random_(plan.seed) {
        if (plan.objectsPerArea > 0) shape_.objectsPerArea = plan.objectsPerArea;
    }

    json Build() {
        if (plan_.areaSettings.size() < 2 || plan_.areaSettings.size() > 4)
            throw std::runtime_error(plan_.name + ": a level has 2 to 4 areas");
        // Every area's kinds first, so no prop anywhere in the level shows a picture to find.
        for (size_t k = 0; k < plan_.areaSettings.size(); ++k)
            areaKinds_.push_back(ChooseKinds(SettingNamed(plan_.areaSettings[k])));
        for (const auto& kinds : areaKinds_)
            for (const Picture& p : kinds) kindPictures_.insert(p.emoji);

        json areas = json::array();
        for (size_t k = 0; k < plan_.areaSettings.size(); ++k) areas.push_back(BuildArea(int(k)));

        json kinds = json::array();
        for (size_t k = 0; k < kindEmoji_.size(); ++k)
            kinds.push_back({{"uniqueIndex", int(k)}, {"sprite", "emoji:" + kindEmoji_[k]}});

        const float width = kAreaWidth * float(plan_.areaSettings.size());
        objects_.push_back({{"id", "confetti"},
                            {"name", "Confetti"},
                            {"active", false},
                            {"transform", {{"position", Vec(width / 2 - kAreaWidth / 2, 9, -2)}}},
                            {"components",
                             {{{"type", "ParticleSystem"},
                               {"playOnAwake", true},
                               {"loop", false},
                               {"burstCount", 160},
                               {"emitterSize", json::array({Round2(width), 0.5})},
                               {"minSpeed", 2},
                               {"maxSpeed", 6},
                               {"spreadDegrees", 60},
                               {"gravity", json::array({0, -4})},
                               {"minLifetime", 2},
                               {"maxLifetime", 4},
                               {"minSize", json::array({0.15, 0.08})},
                               {"maxSize", json::array({0.3, 0.15})},
                               {"sortingLayer", 5}}}}});
        json level = {{"type", "PeekaroLevel"},
                      {"itemsReferencesList", kinds},
                      {"searchAreaList", areas},
                      {"confettiParticlesObject", Ref("confetti")}};
        AddLimit(level);
        objects_.push_back({{"id", "level"}, {"name", "Level"}, {"components", {level}}});
        if (plan_.tutorial) objects_.push_back(TutorialEntry(tutorialCandidates_, 0));

        json meta = {{"generator", "peekaro-levels"},  {"seed", plan_.seed},
                     {"levelName", plan_.displayName}, {"face", plan_.face},
                     {"difficulty", plan_.difficulty}, {"settings", plan_.areaSettings}};
        if (!plan_.category.empty()) meta["category"] = plan_.category;
        // So the level list need not read the whole file for its progress bar.
        meta["objectsToFind"] = objectsToFind_;
        return {{"meta", meta}, {"objects", objects_}};
    }

  private:
    // A limited mode's limit, started by the level once it is ready. Only these levels hold
    // one: leaving a level resets the progress of the level a limit belongs to.
    void AddLimit(json& level) {
        const bool timed = plan_.mode == ModeType::FindObjectsLimitedTime;
        if (!timed && plan_.mode != ModeType::FindObjectsLimitedMoves) return;
        const char* type = timed ? "LevelFailedByTimer" : "LevelFailedByOutOfMoves";
        const char* budget = timed ? "totalTimeInSeconds" : "totalMoves";
        objects_.push_back({{"id", "limit"},
                            {"name", timed ? "Time Limit" : "Move Limit"},
                            {"components", {{{"type", type}, {budget, plan_.limit}}}}});
        level["levelReadyEvents"] = json::array(
            {json::array({{{"target", "limit"}, {"component", type}, {"call", "Initialize"}}})});
    }

    std::vector<Picture> ChooseKinds(const Setting& setting) {
        std::vector<Picture> pool =
            plan_.category.empty() ? setting.findables : CategoryNamed(plan_.category);
        for (size_t i = pool.size(); i > 1; --i)
            std::swap(pool[i - 1], pool[size_t(random_.Below(int(i)))]);
        pool.resize(std::min(pool.size(), size_t(shape_.kindsPerArea)));
        return pool;
    }

    int KindOf(const std::string& emoji) {
        for (size_t k = 0; k < kindEmoji_.size(); ++k)
            if (kindEmoji_[k] == emoji) return int(k);
        kindEmoji_.push_back(emoji);
        return int(kindEmoji_.size() - 1);
    }

    enum class Where { Ground, Sky, Anywhere };

    // The heights where a thing of `half` half-size may stand: on the ground below the
    // horizon, in the sky (and a little below the horizon), or anywhere. The screen's bars cover
    // the area's top and bottom edges at the widest zoom, so those stay free.
    std::pair<float, float> Band(const Setting& setting, Where where, float half, float low,
                                 float high) const {
        float y0 = -kAreaHeight / 2 + low + half, y1 = kAreaHeight / 2 - high - half;
        if (where == Where::Sky)
            y0 = std::max(y0, std::min(setting.horizon - 2.0f, y1 - 4.0f));
        else if (where == Where::Ground && setting.horizon + 0.5f >= y0 + 4.0f)
            y1 = std::min(y1, setting.horizon + 0.5f);  // (a place of all sky has no ground)
        return {y0, y1};
    }

    // A free spot, at least `gap` from everything in `against`; the best of many tries when the
    // area is crowded.
    Placed Spot(float cx, float half, std::pair<float, float> band,
                const std::vector<Placed>& against, float gap) {
        Placed best{cx, (band.first + band.second) / 2, half};
        float bestDistance = -1e9f;
        for (int attempt = 0; attempt < 80; ++attempt) {
            Placed p{random_.Range(cx - kAreaWidth / 2 + half, cx + kAreaWidth / 2 - half),
                     random_.Range(band.first, band.second), half};
            float nearest = 1e9f;
            for (const Placed& q : against)
                nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y) - q.radius - half);
            if (nearest >= gap) return p;
            if (nearest > bestDistance) {
                bestDistance = nearest;
                best = p;
            }
        }
        return best;
    }

    // A prop behind the objects or a small thing in front of them. The higher it stands the
    // farther back it is drawn; no two share a depth (the count breaks ties of height), so the
    // draw order does not hang on the order objects are made in and survives a rebuild.
    json PropObject(const std::string& id, const std::string& parent, const std::string& emoji,
                    float x, float y, float size, int count, bool inFront) {
        const float z = (inFront ? -1.0f : 1.0f) + y * 0.01f + float(count) * 1e-5f;
        json components = {Sprite("emoji:" + emoji, inFront ? "Foreground" : "Props"),
                           {{"type", "PropData"}, {"index", PropIndex(emoji, inFront)}}};
        // A tap on a prop behind the objects is a miss (and uses a move where moves count); the
        // box keeps inside the picture, and an object in front of a prop is hit first. Things in
        // front of the objects stay out of the way of the taps on them.
        if (!inFront)
            components.push_back({{"type", "BoxCollider2D"}, {"size", json::array({0.7, 0.7})}});
        json prop = {
            {"id", id},
            {"name", inFront ? "Tuft" : "Prop"},
            {"parent", parent},
            {"transform",
             {{"position", json::array({Round2(x), Round2(y), std::round(double(z) * 1e5) / 1e5})},
              {"scale", Round2(size)}}},
            {"components", components}};
        if (!inFront) prop["layer"] = kDetectableLayer;
        return prop;
    }

    // Whether a thing in front at `box` keeps every object fair: no middle hidden, and no more
    // of any object hidden than the shape allows.
    bool FairInFront(const Box& box, const std::vector<Shown>& shown,
                     const std::vector<Box>& fronts) const {
        return std::none_of(shown.begin(), shown.end(), [&](const Shown& s) {
            return box.Overlaps(s.seen) &&
                   (box.Contains(s.x, s.y) ||
                    CoveredShare(s.seen, fronts, box) > shape_.maxFrontCover);
        });
    }

    json BuildArea(int k) {
        const Setting& setting = SettingNamed(plan_.areaSettings[size_t(k)]);
        const std::string a = "area" + std::to_string(k);
        const float cx = kAreaWidth * float(k);
        objects_.push_back({{"id", a},
                            {"name", "Area " + std::to_string(k + 1)},
                            {"transform", {{"position", Vec(0, 0)}}}});
        // The picture takes the taps that find nothing, so they show the miss marker; what is
        // drawn above it is hit first.
        objects_.push_back(
            {{"id", a + "-bg"},
             {"name", "Background"},
             {"parent", a},
             {"layer", kDetectableLayer},
             {"transform", {{"position", Vec(cx, 0, 5)}}},
             {"components",
              {Sprite("bg:" + setting.background, "Background"),
               {{"type", "BoxCollider2D"}, {"size", json::array({kAreaWidth, kAreaHeight})}}}}});

        const std::vector<Picture>& kinds = areaKinds_[size_t(k)];
        json list = json::array();
        std::vector<Placed> taken;
        // The opening flag of an area stands in front at its top left once it is open.
        if (k > 0) taken.push_back({cx - kAreaWidth / 2 + kFlagInset, kFlagHeight, 0.9f});
        std::vector<Shown> shown;
        for (int i = 0; i < shape_.objectsPerArea; ++i) {
            const Picture& kind = kinds[size_t(i % int(kinds.size()))];
            const float size = random_.Range(shape_.minObjectSize, shape_.maxObjectSize);
            const float rotation = random_.Range(-shape_.maxRotation, shape_.maxRotation);
            const float radians = rotation * 3.14159265f / 180.0f;
            // The picture's extent once turned.
            const float half =
                size / 2 * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
            Placed p =
                Spot(cx, half,
                     Band(setting, kind.flies ? Where::Anywhere : Where::Ground, half, 1.5f, 1.0f),
                     taken, 0.15f);
            taken.push_back(p);
            shown.push_back({Square(p.x, p.y, half), p.x, p.y});
            const std::string id = a + "-item" + std::to_string(i);
            if (k == 0) tutorialCandidates_.push_back({id, kind.emoji, p.x, p.y, half});
            objects_.push_back(
                {{"id", id},
                 {"name", "Item " + std::to_string(k + 1) + "." + std::to_string(i + 1)},
                 {"parent", a},
                 {"layer", kDetectableLayer},
                 {"transform",
                  {{"position", Vec(p.x, p.y)},
                   {"rotation", Round2(rotation)},
                   {"scale", Round2(size)}}},
                 {"components",
                  {Sprite("emoji:" + kind.emoji, "Items"),
                   {{"type", "BoxCollider2D"}, {"size", json::array({0.9, 0.9})}},
                   {{"type", "DetectableObject"},
                    {"uniqueIndex", KindOf(kind.emoji)},
                    {"achievementType", plan_.achievement},
                    {"circleImage", Ref(id + "-ring")}}}}});
            objects_.push_back(Ring(id));
            list.push_back(Ref(id));
            ++objectsToFind_;
        }
        for (int i = 0; i < shape_.coinsPerArea; ++i) {
            constexpr float kCoinSize = 0.7f;
            Placed p = Spot(cx, kCoinSize / 2,
                            Band(setting, Where::Anywhere, kCoinSize / 2, 1.5f, 1.0f), taken, 0.3f);
            taken.push_back(p);
            shown.push_back({Square(p.x, p.y, kCoinSize / 2), p.x, p.y});
            const std::string id = a + "-coin" + std::to_string(i);
            // The coin's picture sits on the first child of its first child.
            objects_.push_back(
                {{"id", id},
                 {"name", "Coin " + std::to_string(k + 1) + "." + std::to_string(i + 1)},
                 {"parent", a},
                 {"tag", "Coin"},
                 {"layer", kDetectableLayer},
                 {"transform", {{"position", Vec(p.x, p.y)}, {"scale", kCoinSize}}},
                 {"components",
                  {{{"type", "BoxCollider2D"}, {"size", json::array({1.0, 1.0})}},
                   {{"type", "DetectableObject"},
                    {"uniqueIndex", -1},
                    {"circleImage", Ref(id + "-ring")}}}}});
            objects_.push_back({{"id", id + "-visual"},
                                {"name", "Visual"},
                                {"parent", id},
                                {"transform", {{"position", Vec(0, 0)}}}});
            objects_.push_back({{"id", id + "-sprite"},
                                {"name", "Sprite"},
                                {"parent", id + "-visual"},
                                {"transform", {{"position", Vec(0, 0)}}},
                                {"components", {Sprite("emoji:1FA99", "Items", 1)}}});
            // After the picture, which must stay the first child's first child.
            objects_.push_back(Ring(id));
            list.push_back(Ref(id));
        }

        // Big props behind the objects, overlapping each other and standing on the ground; the
        // higher one stands the farther back it is drawn (depth in z, so a captured layout
        // keeps its order).
        std::vector<Picture> props;
        for (const Picture& p : setting.bigProps)
            if (!kindPictures_.contains(p.emoji)) props.push_back(p);
        std::vector<Placed> propSpots;
        for (int i = 0; i < shape_.bigPropsPerArea && !props.empty(); ++i) {
            const Picture& prop = props[size_t(random_.Below(int(props.size())))];
            const float size = random_.Range(1.1f, 2.6f) * prop.scale;
            Placed p =
                Spot(cx, size / 2,
                     Band(setting, prop.flies ? Where::Sky : Where::Ground, size / 2, 0.2f, 0.2f),
                     propSpots, -size / 3);
            propSpots.push_back(p);
            objects_.push_back(PropObject(a + "-prop" + std::to_string(i), a, prop.emoji, p.x, p.y,
                                          size, i, false));
        }

        // Small things in front: they may hide an object's edge, up to the shape's share of it,
        // never its middle.
        std::vector<std::string> fronts;
        for (const std::string& f : setting.fronts)
            if (!kindPictures_.contains(f)) fronts.push_back(f);
        std::vector<Box> frontBoxes;
        const float grow = 1.0f + 0.03f * float(plan_.difficulty);
        for (int i = 0; i < shape_.frontsPerArea && !fronts.empty(); ++i) {
            const std::string& emoji = fronts[size_t(random_.Below(int(fronts.size())))];
            const float size = random_.Range(0.5f, 0.8f) * grow;
            const auto band = Band(setting, Where::Ground, size / 2, 1.2f, 1.0f);
            for (int attempt = 0; attempt < 40; ++attempt) {
                const float x =
                    random_.Range(cx - kAreaWidth / 2 + size / 2, cx + kAreaWidth / 2 - size / 2);
                const float y = random_.Range(band.first, band.second);
                // Kept a little off the edges of what it must not hide.
                const Box box = Square(x, y, size / 2 + 0.08f);
                if (!FairInFront(box, shown, frontBoxes)) continue;
                frontBoxes.push_back(box);
                objects_.push_back(
                    PropObject(a + "-tuft" + std::to_string(i), a, emoji, x, y, size, i, true));
                break;
            }
        }

        // The tutorial's objects are taken from those that nothing hides.
        for (size_t i = 0; k == 0 && i < tutorialCandidates_.size(); ++i)
            tutorialCandidates_[i].coveredShare =
                CoveredShare(shown[i].seen, frontBoxes, Box{0, 0, 0, 0});

        json area;
        area["detectableObjectsList"] = list;
        // The view may look a little way into the next area, so its cover (and lock) can be
        // seen at the edge while it is locked.
        const bool hasNext = k + 1 < int(plan_.areaSettings.size());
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
                               {"color", json::array({1, 1, 1, 0})}},
                              {{"type", "Animator"}, {"states", {"AreaUnlock"}}}}}});
        area["unlockAreaAnimator"] = {{"ref", effect}, {"component", "Animator"}};

        if (k > 0) AddCover(k, area);
        return area;
    }

    // The cover hides a locked area and swallows taps (its layer is ignored); a flag at the
    // opening shows the way in once the area is open.
    void AddCover(int k, json& area) {
        const std::string a = "area" + std::to_string(k);
        const float cx = kAreaWidth * float(k);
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
                            {"transform", {{"scale", json::array({kAreaWidth, kAreaHeight, 1})}}},
                            {"components",
                             {{{"type", "SpriteRenderer"},
                               {"sprite", "shape:rect"},
                               {"color", "#1d2a44e6"},
                               {"sortingLayerName", "Overlay"}},
                              {{"type", "BoxCollider2D"}, {"size", json::array({1, 1})}}}}});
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
                   {"scale", lock ? 1.6 : 2.6}}},
                 {"components",
                  {Sprite(std::string("emoji:") + (lock ? "1F512" : "2601-FE0F"), "Overlay",
                          lock ? 2 : 1)}}});
        }
        area["thingsToDisable"] = Ref(cover);
        const std::string flag = a + "-flag";
        objects_.push_back({{"id", flag},
                            {"name", "Opening Flag"},
                            {"parent", a},
                            {"active", false},
                            {"transform",
                             {{"position", Vec(cx - kAreaWidth / 2 + kFlagInset, kFlagHeight, -1)},
                              {"scale", 1.4}}},
                            {"components", {Sprite("emoji:1F6A9", "Foreground")}}});
        area["thingsToEnble"] = Ref(flag);
    }

    const LevelPlan& plan_;
    LevelShape shape_;
    Random random_;
    json objects_ = json::array();
    std::vector<std::string> kindEmoji_;
    std::vector<std::vector<Picture>> areaKinds_;
    std::set<std::string> kindPictures_;
    int objectsToFind_ = 0;
    std::vector<TutorialCandidate> tutorialCandidates_;
};

}  // namespace

json WriteLevel(const LevelPlan& plan) {
    return LevelBuilder(plan).Build();
}

std::string FormatLevel(const json& level) {
    std::string text = "{\n \"meta\": " + level.at("meta").dump() + ",\n \"objects\": [";
    const json& objects = level.at("objects");
    for (size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n  " : "\n  ") + objects[i].dump();
    text += "\n ]\n}\n";
    return text;
}

}  // namespace peekaro::levels
