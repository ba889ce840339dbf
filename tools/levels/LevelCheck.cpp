/*
 * Loads a level file into an engine of its own and tests the scene against the rules of play,
 * gathering each breach as a Problem. ValidateFile loads the file and passes it to CheckLevel,
 * which runs a Checker over the scene and then compares the count in "meta". CheckScene runs the
 * same Checker on a scene from elsewhere, without ids or the "meta" test. Inside Checker the early
 * steps of Run fill members that the tests of single objects read, so their order matters. A scene
 * without a PeekaroLevel ends the run early.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

#include "FileIds.h"
#include "LevelCatalog.h"
#include "LevelLimitCheck.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/SceneFile.h"
#include "engine/serialize/TextFile.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"
#include "game/screens/Autoplay.h"
#include "game/screens/gameplay/GameplayScene.h"

namespace peekaro::levels {

// A full line reads like "Normal1.json: Cat (id 12): has no BoxCollider2D to be tapped"; without
// an object it is just the file and the message.
std::string Problem::Format() const {
    // The loader's messages name the file already.
    if (object.empty() && message.starts_with(file)) return message;
    std::string out = file + ": ";
    if (!object.empty()) {
        out += object;
        if (!id.empty()) out += " (id " + id + ")";
        out += ": ";
    }
    return out + message;
}

LoadedLevel::~LoadedLevel() = default;

std::unique_ptr<LoadedLevel> LoadedLevel::Load(const std::string& path, std::string& error) {
    // The constructor is private, which std::make_unique cannot reach, so the object is made with
    // new here.
    std::unique_ptr<LoadedLevel> out(new LoadedLevel());
    out->path_ = path;
    out->engine_ = std::make_unique<Engine>();
    // scene_ is a plain pointer obtained from engine_, so neither it nor the objects of the scene
    // may be used after the LoadedLevel is gone.
    out->scene_ = out->engine_->scenes().CreateScene("Level");
    // Read and parsed once: the loader builds from the document, the ids and "meta" come from it.
    std::string text;
    serialize::Json doc;
    // The steps short-circuit: the first to fail leaves its message in error, and returning null
    // destroys the half-built engine along with out.
    if (!serialize::ReadTextFile(path, text, error) ||
        !serialize::ParseSceneText(text, path, doc, error) ||
        !serialize::LoadSceneJson(doc, path, *out->scene_, error))
        return nullptr;
    std::vector<SceneObject*> made;
    for (const auto& o : out->scene_->objects()) made.push_back(o.get());
    // Objects that MatchFileIds does not return get no entry, and IdOf then answers with an empty
    // string.
    for (const auto& [object, id] : MatchFileIds(doc, made)) out->ids_[object] = id;
    // Without a "meta" entry meta_ stays a null value, which CheckMetaCount takes as nothing to
    // compare.
    if (const auto meta = doc.find("meta"); meta != doc.end()) out->meta_ = *meta;
    return out;
}

namespace {
// The first PeekaroLevel in scene order is the one used; null when there is none.
PeekaroLevel* FindLevel(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (auto* l = o->GetComponent<PeekaroLevel>()) return l;
    return nullptr;
}
}  // namespace

PeekaroLevel* LoadedLevel::level() const {
    return FindLevel(*scene_);
}

std::string LoadedLevel::IdOf(const SceneObject* object) const {
    auto it = ids_.find(object);
    return it == ids_.end() ? std::string() : it->second;
}

float WidestZoomForArea(size_t area) {
    // Area k is searched with k + 1 areas unlocked.
    return kMaxZoomByUnlockedAreas[std::min(area, kMaxZoomByUnlockedAreas.size() - 1)];
}

// A mirrored object has a negative scale: the size takes its absolute value, while the offset
// keeps the sign and moves the box to the other side. At x = 3 with scale -0.5, size 2 and offset
// 1, the centre is 2.5 and the width 1, so the box runs from 2 to 3.
Rect ColliderRect(const BoxCollider2D& box) {
    const Vec3 p = box.transform()->position();
    const Vec3 s = box.transform()->lossyScale();
    const float w = std::abs(box.size.x * s.x), h = std::abs(box.size.y * s.y);
    const float cx = p.x + box.offset.x * s.x, cy = p.y + box.offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

Rect LevelRect(const PeekaroLevel& level) {
    Rect out;
    bool first = true;
    for (const auto& area : level.searchAreaList) {
        const auto& b = area.searchAreaBoundary;
        const Rect r{b.cameraLimitMinXOffset, b.cameraLimitMinYOffset,
                     b.cameraLimitMaxXOffset - b.cameraLimitMinXOffset,
                     b.cameraLimitMaxYOffset - b.cameraLimitMinYOffset};
        // The first area is taken whole, because merging it with the default rectangle could
        // stretch the result to a place no area covers.
        if (first) {
            out = r;
            first = false;
            continue;
        }
        const float x0 = std::min(out.x, r.x), y0 = std::min(out.y, r.y);
        const float x1 = std::max(out.xMax(), r.xMax()), y1 = std::max(out.yMax(), r.yMax());
        // The result is a bounding box, so gaps between areas count as inside. Areas spanning x
        // from 2 to 5 and from 7 to 9 give x = 2 and width 7.
        out = {x0, y0, x1 - x0, y1 - y0};
    }
    return out;
}

namespace {

// The values that decide drawing order, listed from the strongest to the tie-breaker.
struct DrawKey {
    int layer;
    int order;
    float z;
    uint64_t creation;
};

DrawKey KeyOf(const SpriteRenderer* r) {
    return {r->sortingLayerID(), r->sortingOrder, r->transform()->position().z, r->creationOrder()};
}

// Whether `a` is drawn after (above) `b`: sorting layer, order, then farther z first, then
// creation order, as the renderer sorts.
bool DrawnAbove(const DrawKey& a, const DrawKey& b) {
    // Each value counts only when those before it are equal: layer 1 with order 0 is above layer 0
    // with order 99. Equal keys give false both ways round, so "not above" does not mean "below".
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.z != b.z) return a.z < b.z;
    return a.creation > b.creation;
}

// Points on the border count as outside.
bool Contains(const Rect& r, float x, float y) {
    return x > r.x && x < r.xMax() && y > r.y && y < r.yMax();
}

// The root belongs to its own subtree, and a null root holds nothing.
bool InSubtree(const SceneObject* o, const SceneObject* root) {
    return root && (o == root || o->transform()->IsChildOf(root->transform()));
}

// The precision is three significant digits, not three decimals: 12.345 becomes "12.3".
std::string Fmt(float v) {
    std::ostringstream s;
    s.precision(3);
    s << v;
    return s.str();
}

// Meant for a single Run: the problems and shown sprites pile up in members that are not cleared,
// so a second Run would report everything twice.
class Checker {
  public:
    using IdOf = std::function<std::string(const SceneObject*)>;
    // The scene and the required components are held by reference and must outlive the checker.
    // idOf lets the same rules run with file ids or without them.
    Checker(const Scene& scene, std::string file, IdOf idOf, const ModeComponents& required)
        : scene_(scene), file_(std::move(file)), idOf_(std::move(idOf)), required_(required) {}

    // The order is fixed by what each step leaves behind: FindCategory sets the mode for the
    // component and limit tests, level_ and kinds_ must be set before CheckObject reads them, and
    // CollectShownSprites must have filled shown_ before coverage is measured.
    std::vector<Problem> Run() {
        FindCategory();
        CheckModeComponents();
        level_ = FindLevel(scene_);
        const PeekaroLevel* level = level_;
        if (!level) {
            Add(nullptr, "no object has a PeekaroLevel component");
            return problems_;
        }
        CheckKinds(*level);
        // mode_ starts as Normal, so it is passed on only when the file name really gave a mode;
        // otherwise CheckLimit gets an empty optional.
        for (const LimitProblem& p :
             CheckLimit(scene_, *level, modeNamed_ ? std::optional(mode_) : std::nullopt))
            Add(p.object, p.message);
        CollectShownSprites(*level);
        // Gathers the objects of all the areas, since overlaps are tested across area borders as
        // well.
        std::vector<std::pair<const DetectableObject*, size_t>> all;
        for (size_t a = 0; a < level->searchAreaList.size(); ++a) {
            const SearchArea& area = level->searchAreaList[a];
            int nonCoins = 0;
            for (size_t i = 0; i < area.detectableObjectsList.size(); ++i) {
                const DetectableObject* d = area.detectableObjectsList[i].get();
                if (!d) {
                    Add(level->sceneObject(), AreaName(a) +
                                                  " lists an object that is missing (entry " +
                                                  std::to_string(i) + ")");
                    continue;
                }
                // An object whose kind is outside the table does not count, so an area holding
                // nothing but coins and such objects is also reported as having nothing to find.
                if (!d->IsCoin() && d->uniqueIndex >= 0 && d->uniqueIndex < kinds_) ++nonCoins;
                CheckObject(*d, a);
                all.emplace_back(d, a);
            }
            if (nonCoins == 0) Add(level->sceneObject(), AreaName(a) + " has no object to find");
            CheckUnlock(area, a);
            // Area 0 is exempt because it is open from the start and needs no cover.
            if (a > 0) CheckCover(area, a);
        }
        CheckOverlaps(all);
        return problems_;
    }

  private:
    static std::string AreaName(size_t a) { return "area " + std::to_string(a); }

    void CheckModeComponents() {
        if (!modeNamed_) return;
        // The keys are compared with ModeTypeName's text, so an entry under any other spelling
        // would never apply.
        const auto it = required_.find(ModeTypeName(mode_));
        if (it == required_.end()) return;
        for (const std::string& type : it->second) {
            if (!serialize::ComponentRegistry::Instance().Find(type)) continue;
            // Active state is not looked at, so a component on an inactive object satisfies the
            // rule.
            const bool present =
                std::any_of(scene_.objects().begin(), scene_.objects().end(), [&](const auto& o) {
                    return std::any_of(o->components().begin(), o->components().end(),
                                       [&](const auto& c) { return type == c->TypeName(); });
                });
            if (!present)
                Add(nullptr, "a " + std::string(ModeTypeName(mode_)) + " level needs a " + type +
                                 " component, and no object has one");
        }
    }

    // A level file named after its mode (FindCats3.json) credits its objects to that mode's
    // achievement category; the limited modes hide objects of any category.
    void FindCategory() {
        // stem() drops the folder and the extension, so "levels/FindCats3.json" is parsed as
        // "FindCats3". A name that does not parse leaves modeNamed_ false, and the component and
        // category rules are then skipped.
        const auto level = ParseLevelSceneName(std::filesystem::path(file_).stem().string());
        if (!level) return;
        modeNamed_ = true;
        mode_ = level->mode;
        category_ = ModeAchievementCategory(mode_);
    }

    // A null object makes the problem one of the file as a whole, with name and id left empty.
    void Add(const SceneObject* o, std::string message) {
        Problem p;
        p.file = file_;
        if (o) {
            p.object = o->name;
            p.id = idOf_(o);
        }
        p.message = std::move(message);
        problems_.push_back(std::move(p));
    }

    void CheckKinds(const PeekaroLevel& level) {
        // Kept as a signed int because it is compared with uniqueIndex, which may be negative.
        kinds_ = static_cast<int>(level.itemsReferencesList.size());
        for (int k = 0; k < kinds_; ++k) {
            const auto& entry = level.itemsReferencesList[size_t(k)];
            // A kind doubles as its index in the table, which is why CheckObject can test it with
            // a plain range check. Kinds listed as 0, 2, 1 give two problems, for entries 1 and 2.
            if (entry.uniqueIndex != k)
                Add(level.sceneObject(), "kind table entry " + std::to_string(k) + " has kind " +
                                             std::to_string(entry.uniqueIndex) + ", not " +
                                             std::to_string(k));
        }
    }

    // Every sprite a player can see at some point of the level: active ones, and what an
    // unlock turns on; covers and other unlock-only pieces come and go, so they are left out.
    void CollectShownSprites(const PeekaroLevel& level) {
        std::vector<const SceneObject*> enabledLater, covers;
        for (const auto& area : level.searchAreaList) {
            if (area.thingsToEnble) enabledLater.push_back(area.thingsToEnble.get());
            if (area.thingsToDisable) covers.push_back(area.thingsToDisable.get());
        }
        for (const auto& o : scene_.objects()) {
            auto* r = o->GetComponent<SpriteRenderer>();
            // A renderer without a texture or with zero alpha hides nothing from the player.
            if (!r || !r->sprite.texture || r->color.a <= 0.0f) continue;
            if (o->layer == kCoverLayer) continue;
            // Covers are dropped before the unlock test below, so a sprite under both a cover and
            // an enabled root is left out.
            if (std::any_of(covers.begin(), covers.end(),
                            [&](const SceneObject* c) { return InSubtree(o.get(), c); }))
                continue;
            // Only membership in the subtree is tested, so a child that is itself switched off
            // under such a root still counts as shown.
            const bool later =
                std::any_of(enabledLater.begin(), enabledLater.end(),
                            [&](const SceneObject* e) { return InSubtree(o.get(), e); });
            if (!o->activeInHierarchy() && !later) continue;
            shown_.push_back(r);
        }
    }

    // Tests one listed object in turn for kind, category, collider, position, size on screen and
    // coverage. Most breaches do not stop the later tests, so one object can give several
    // problems.
    void CheckObject(const DetectableObject& d, size_t a) {
        const SceneObject* o = d.sceneObject();
        const bool kindInTable = d.uniqueIndex >= 0 && d.uniqueIndex < kinds_;
        // Coins and findable objects follow opposite rules. With 5 kinds the table holds 0 to 4: a
        // coin must lie outside that range and any other object inside it. The category is
        // compared only for a non-coin with a valid kind.
        if (d.IsCoin()) {
            if (kindInTable)
                Add(o, "a coin has kind " + std::to_string(d.uniqueIndex) +
                           ", which has an entry in the kind table");
            const Transform* first =
                d.transform()->childCount() > 0 ? d.transform()->GetChild(0) : nullptr;
            // Each step down is guarded, so a coin with too few children ends with a null picture
            // and the message below instead of a crash.
            const Transform* picture =
                first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
            const SpriteRenderer* r =
                picture ? picture->sceneObject()->GetComponent<SpriteRenderer>() : nullptr;
            if (!r || !r->sprite.texture)
                Add(o,
                    "a coin needs its picture on the sprite renderer of the first child of its "
                    "first child");
        } else if (!kindInTable) {
            Add(o, "kind " + std::to_string(d.uniqueIndex) +
                       " has no entry in the kind table and the object is not tagged \"Coin\"");
        } else if (category_ && d.achievementType != *category_) {
            Add(o, "counts towards " + std::string(AchievementTypeName(d.achievementType)) +
                       ", but the objects of a " + std::string(ModeTypeName(mode_)) +
                       " level count towards " + std::string(AchievementTypeName(*category_)));
        }

        auto* box = d.GetComponent<BoxCollider2D>();
        // The position test and the fallback size need the collider's rectangle, so nothing
        // further can be measured without it.
        if (!box) {
            Add(o, "has no BoxCollider2D to be tapped");
            return;
        }
        const Rect rect = ColliderRect(*box);
        const SearchAreaBoundry& b = level_->searchAreaList[a].searchAreaBoundary;
        // The whole collider must fit, not just its centre; touching the border is allowed.
        if (rect.x < b.cameraLimitMinXOffset || rect.xMax() > b.cameraLimitMaxXOffset ||
            rect.y < b.cameraLimitMinYOffset || rect.yMax() > b.cameraLimitMaxYOffset)
            Add(o, "lies outside " + AreaName(a) + "'s camera rectangle");

        // What the player sees of it: its own picture, else (a coin) the pictures below it.
        const SpriteRenderer* own = d.GetComponent<SpriteRenderer>();
        if (!own || !own->sprite.texture) own = o->GetComponentInChildren<SpriteRenderer>(true);
        // Without a textured sprite the collider stands in for the picture, so the size test still
        // has something to measure.
        const Rect seen = own && own->sprite.texture ? own->bounds() : rect;
        // An orthographic size is half the height of the view, hence the 2. At a size of 10 the
        // 1920 pixels span 20 units, giving 96 pixels a unit, and the minimum of 48 pixels is then
        // half a unit.
        const float pixelsPerUnit = kReferenceHeight / (2 * WidestZoomForArea(a));
        // The shorter side decides, so a long thin object is judged by its thickness.
        const float across = std::min(seen.width, seen.height) * pixelsPerUnit;
        if (across < kMinObjectPixels)
            Add(o, "is " + Fmt(across) + " reference pixels across at " + AreaName(a) +
                       "'s widest zoom, less than " + Fmt(kMinObjectPixels));
        if (own) CheckCovered(*o, *own, seen);
    }

    // Estimates the hidden share by sampling 100 points of the visible rectangle. Sprites count by
    // their bounds, so transparent corners hide as much as painted ones.
    void CheckCovered(const SceneObject& o, const SpriteRenderer& own, const Rect& seen) {
        const DrawKey key = KeyOf(&own);
        std::vector<const SpriteRenderer*> above;
        // The object's own parts are excluded, since they are what the player looks for. Sorting
        // out the rest here keeps the point loop to sprites that can matter.
        for (const SpriteRenderer* r : shown_)
            if (!InSubtree(r->sceneObject(), &o) && DrawnAbove(KeyOf(r), key) &&
                r->bounds().Overlaps(seen))
                above.push_back(r);
        if (above.empty()) return;
        constexpr int kGrid = 10;
        int covered = 0;
        // A set, so a name that covers many points, or is shared by several props, is listed once
        // and in alphabetical order.
        std::set<std::string> by;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j) {
                // Half a step puts each sample in the middle of its cell: a width of 2 starting at
                // 0 is sampled at 0.1, 0.3 and so on to 1.9.
                const float x = seen.x + (i + 0.5f) * seen.width / kGrid;
                const float y = seen.y + (j + 0.5f) * seen.height / kGrid;
                bool hit = false;
                // The loop goes on after a hit so that every covering prop gets named, while the
                // flag counts the point once however many props overlap there.
                for (const SpriteRenderer* r : above)
                    if (Contains(r->bounds(), x, y)) {
                        hit = true;
                        by.insert(r->sceneObject()->name);
                    }
                covered += hit;
            }
        // Half is already too much: 50 of the 100 points are reported, 49 pass.
        if (covered * 2 >= kGrid * kGrid) {
            std::string names;
            for (const auto& n : by) names += (names.empty() ? "" : ", ") + n;
            Add(&o, "is " + std::to_string(covered * 100 / (kGrid * kGrid)) +
                        "% covered by props drawn above it (" + names + ")");
        }
    }

    // Run calls this for every area, so area 0 needs an unlock animator too.
    void CheckUnlock(const SearchArea& area, size_t a) {
        const SceneObject* levelObject = level_->sceneObject();
        if (!area.unlockAreaAnimator) {
            Add(levelObject, AreaName(a) + " has no unlock effect animator");
            return;
        }
        const auto& states = area.unlockAreaAnimator->states;
        // An animator with no states at all is reported as well, since none_of is true for an
        // empty range.
        if (std::none_of(states.begin(), states.end(),
                         [](const AnimatorState& s) { return s.name == "AreaUnlock"; }))
            Add(area.unlockAreaAnimator->sceneObject(),
                "the unlock effect's animator has no state \"AreaUnlock\"");
    }

    // Holds the cover of a locked area to three rules: it has colliders on the ignored layer, it
    // draws something, and all of its sprites are drawn above all of the area's objects.
    void CheckCover(const SearchArea& area, size_t a) {
        const SceneObject* cover = area.thingsToDisable.get();
        if (!cover) {
            Add(level_->sceneObject(), AreaName(a) + " is locked but has no cover");
            return;
        }
        auto colliders = cover->GetComponentsInChildren<Collider2D>(true);
        if (colliders.empty()) Add(cover, "the cover of " + AreaName(a) + " has no collider");
        for (const Collider2D* c : colliders)
            if (c->sceneObject()->layer != kCoverLayer)
                Add(c->sceneObject(), "a cover of " + AreaName(a) + " is on layer " +
                                          std::to_string(c->sceneObject()->layer) +
                                          ", not the ignored layer " + std::to_string(kCoverLayer));
        auto sprites = cover->GetComponentsInChildren<SpriteRenderer>(true);
        // The search for the lowest sprite starts from front(), which needs at least one element.
        if (sprites.empty()) {
            Add(cover, "the cover of " + AreaName(a) + " draws nothing");
            return;
        }
        // Comparing only the lowest cover sprite is enough: if that one is above an object's
        // sprite, so are the others.
        const SpriteRenderer* lowest = sprites.front();
        for (const SpriteRenderer* s : sprites)
            if (DrawnAbove(KeyOf(lowest), KeyOf(s))) lowest = s;
        for (const auto& ref : area.detectableObjectsList) {
            const DetectableObject* d = ref.get();
            if (!d) continue;
            for (const SpriteRenderer* r :
                 d->sceneObject()->GetComponentsInChildren<SpriteRenderer>(true))
                if (!DrawnAbove(KeyOf(lowest), KeyOf(r))) {
                    Add(lowest->sceneObject(), "the cover of " + AreaName(a) + " is drawn below " +
                                                   d->sceneObject()->name);
                    // One problem is enough for a cover, as a badly sorted one would otherwise be
                    // reported for each object of the area.
                    return;
                }
        }
    }

    // Compares each pair once, 190 comparisons for 20 objects, and files the problem under the
    // object listed earlier. Objects without a box collider are skipped, having been reported by
    // CheckObject.
    void CheckOverlaps(const std::vector<std::pair<const DetectableObject*, size_t>>& all) {
        std::vector<std::pair<const DetectableObject*, Rect>> boxes;
        for (const auto& [d, a] : all)
            if (auto* box = d->GetComponent<BoxCollider2D>())
                boxes.emplace_back(d, ColliderRect(*box));
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].first != boxes[j].first && boxes[i].second.Overlaps(boxes[j].second)) {
                    const SceneObject* other = boxes[j].first->sceneObject();
                    std::string otherId = idOf_(other);
                    Add(boxes[i].first->sceneObject(),
                        "its collider overlaps the collider of " + other->name +
                            (otherId.empty() ? "" : " (id " + otherId + ")"));
                }
    }

    const Scene& scene_;
    std::string file_;
    IdOf idOf_;
    const PeekaroLevel* level_ = nullptr;
    const ModeComponents& required_;
    // Tells a mode read from the file name apart from mode_'s starting value.
    bool modeNamed_ = false;
    ModeType mode_ = ModeType::Normal;
    // Empty when the file name gives no mode or the mode accepts any category; CheckObject then
    // skips the category test.
    std::optional<AchievementType> category_;
    int kinds_ = 0;
    // Filled once by CollectShownSprites and searched for each object's coverage.
    std::vector<const SpriteRenderer*> shown_;
    std::vector<Problem> problems_;
};

}  // namespace

const ModeComponents& DefaultModeComponents() {
    // A function-local static is built once, on the first call, and lives to the end of the
    // program, so the returned reference is fit for the default arguments and for a Checker to
    // hold.
    static const ModeComponents components = {
        {"FindObjectsLimitedTime", {"LevelFailedByTimer"}},
        {"FindObjectsLimitedMoves", {"LevelFailedByOutOfMoves"}},
    };
    return components;
}

// "meta"'s count of the objects to find, which the level list trusts instead of reading the
// whole file, must be the file's own.
void CheckMetaCount(const LoadedLevel& level, std::vector<Problem>& problems) {
    const serialize::Json& meta = level.meta();
    // The count is optional: a file without "meta", or without this entry, passes.
    if (!meta.is_object() || !meta.contains("objectsToFind")) return;
    const serialize::Json& count = meta.at("objectsToFind");
    int findables = 0;
    // Counts all non-coin objects in the scene, whether or not an area lists them, unlike the
    // count in Run, which goes through the areas' lists.
    for (const auto& o : level.scene().objects())
        if (const auto* d = o->GetComponent<DetectableObject>(); d && !d->IsCoin()) ++findables;
    // The type is tested first, so get is called only on an integer. A count written as 12.0 or
    // "12" is reported even when there are 12 objects.
    if (count.is_number_integer() && count.get<int64_t>() == findables) return;
    Problem p{level.path(), "", "", ""};
    // The level object only lends the problem a name and an id; without one the problem stands for
    // the file.
    if (const PeekaroLevel* l = level.level()) {
        p.object = l->sceneObject()->name;
        p.id = level.IdOf(l->sceneObject());
    }
    p.message = "meta.objectsToFind is " + count.dump() + ", but the file has " +
                std::to_string(findables) + " objects to find";
    problems.push_back(std::move(p));
}

std::vector<Problem> CheckLevel(const LoadedLevel& level, const ModeComponents& required) {
    // The lambda refers to the caller's level, which is fine because the checker is a temporary
    // that ends with this statement.
    auto problems = Checker(
                        level.scene(), level.path(),
                        [&](const SceneObject* o) { return level.IdOf(o); }, required)
                        .Run();
    CheckMetaCount(level, problems);
    return problems;
}

// With no file document at hand there are no ids to look up and no "meta" to compare.
std::vector<Problem> CheckScene(const Scene& scene, const std::string& file,
                                const ModeComponents& required) {
    return Checker(
               scene, file, [](const SceneObject*) { return std::string(); }, required)
        .Run();
}

std::vector<Problem> ValidateFile(const std::string& path, const ModeComponents& required) {
    std::string error;
    auto level = LoadedLevel::Load(path, error);
    if (!level) return {Problem{path, "", "", error}};
    // The engine is destroyed on return, but the problems hold copied strings rather than object
    // pointers, so they stay valid.
    return CheckLevel(*level, required);
}

}  // namespace peekaro::levels
