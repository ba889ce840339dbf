/*
 * Loads small scenes from JSON text, runs a LeveDataFetcherAndGeneratorWithSO in generating mode
 * for a few frames, and checks the objects it builds under a new root named GeneratedLevel. The
 * tests load, step frames and then look up that root, which exists after the first frame, while
 * operationCompleted turns true in the second. Copies are compared by world position, world
 * rotation and local scale, the same mix the record holds. One test feeds a fetched record back
 * into a generator, and a parameterized suite covers absent inputs, where a log line is expected
 * instead of a root.
 */
#include "LevelDataTestSupport.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro::testing {

// Remembers where its object stood when it woke.
class WakePlacement : public Component {
  public:
    const char* TypeName() const override { return "WakePlacement"; }
    void Awake() override { awakePosition = transform()->position(); }
    // Differs from the origin and from the positions recorded in the wake test, so a copy that
    // never woke can be told from one that woke in the wrong place.
    Vec3 awakePosition{-1, -1, -1};
};

// Stands outside the unnamed namespace because Registration.cpp declares
// RegisterWakePlacementComponent in peekaro::testing and calls it from another translation unit.
// The empty lambda lists no fields, so scene text gives this component a type alone.
PEEKARO_COMPONENT_TYPE(WakePlacement, [](auto&) {});

namespace {

using Generating = LevelDataTest;

// Templates: Rock (5) and Tree (3, with Trunk and Crown, the trunk with a Knot); the list
// names the rock first. The record has two trees, a rock and a 9 that has no template.
constexpr const char* kGenerator = R"({"objects": [
    {"id": "templates", "name": "Templates", "active": false},
    {"id": "tree", "name": "Tree", "parent": "templates",
     "components": [{"type": "PropData", "index": 3}]},
    {"id": "trunk", "name": "Trunk", "parent": "tree", "transform": {"position": [0, -1]}},
    {"id": "knot", "name": "Knot", "parent": "trunk"},
    {"id": "crown", "name": "Crown", "parent": "tree", "transform": {"position": [0, 1], "scale": 3}},
    {"id": "rock", "name": "Rock", "parent": "templates",
     "components": [{"type": "PropData", "index": 5}]},
    {"id": "g", "name": "Generator", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
        "fetchData": false, "generateData": true,
        "propDataList": [{"ref": "rock", "component": "PropData"},
                         {"ref": "tree", "component": "PropData"}],
        "levelData": {"isUpdated": true, "Props": [
            {"Index": 3, "pos": [1, 2, 3], "rot": {"x": 0, "y": 0, "z": 0.5, "w": 0.8660254},
             "scale": [2, 2, 1],
             "childPropsList": [{"pos": [1, 0, 3], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
                                 "scale": [1, 0.5, 1]}]},
            {"Index": 5, "pos": [-5, 0, 0], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
             "scale": [1, 1, 1]},
            {"Index": 9, "pos": [9, 9, 9], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
             "scale": [1, 1, 1]},
            {"Index": 3, "pos": [7, 7, 0], "rot": {"x": 0, "y": 0, "z": 0, "w": 1},
             "scale": [1, 1, 1]}]}}]}
]})";

// Names of the direct children in sibling order, without going deeper: a Tree gives Trunk and
// Crown, and the Knot below the trunk is left out. The tests compare the whole vector, so order
// and count both matter.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> out;
    for (Transform* c : t.children()) out.push_back(c->sceneObject()->name);
    return out;
}

// The records come as 3, 5, 9, 3 but the template list is rock, tree, so the outer order follows
// the list: Rock, Tree, Tree. Within one template the records keep their own order, which puts the
// tree at (1, 2, 3) before the one at (7, 7, 0).
TEST_F(Generating, CopiesEachTemplateOncePerMatchingRecordInTemplateOrder) {
    Load(kGenerator);
    auto* generator = Fetcher("Generator");
    Frames(1);
    // An assertion that ends the test, since the next line indexes element 0.
    ASSERT_EQ(Roots("GeneratedLevel").size(), 1u);
    Transform* generated = Roots("GeneratedLevel")[0]->transform();
    // The rock template first, then the tree for each of its two records; 9 has no template.
    EXPECT_EQ(ChildNames(*generated), (std::vector<std::string>{"Rock", "Tree", "Tree"}));
    // The copies are already there after this first frame, but completion is reported one frame
    // later. Code that waits for the flag therefore sees a finished level.
    EXPECT_FALSE(generator->operationCompleted);
    Frames(1);
    EXPECT_TRUE(generator->operationCompleted);

    Transform* rock = generated->GetChild(0);
    Transform* first = generated->GetChild(1);
    Transform* second = generated->GetChild(2);
    ExpectNear(rock->position(), Vec3(-5, 0, 0));
    ExpectNear(first->position(), Vec3(1, 2, 3));
    // For a turn about z the quaternion holds the sine and cosine of half the angle: z 0.5 and w
    // 0.8660254 belong to 30 degrees, so the turn is 60.
    EXPECT_NEAR(first->rotation().EulerZ(), 60, 1e-3);
    EXPECT_EQ(first->localScale(), Vec3(2, 2, 1));
    ExpectNear(second->position(), Vec3(7, 7, 0));
    // Copies are whole trees of their template and carry its mark.
    EXPECT_EQ(ChildNames(*second), (std::vector<std::string>{"Trunk", "Crown"}));
    ASSERT_NE(second->sceneObject()->GetComponent<PropData>(), nullptr);
    EXPECT_EQ(second->sceneObject()->GetComponent<PropData>()->index, 3);
    // The templates stay as they were.
    EXPECT_EQ(Obj("Templates")->transform()->childCount(), 2);
    ExpectNear(Obj("Tree")->transform()->position(), Vec3(0, 0, 0));
    // The record with index 9 is passed over silently: no line is logged for it.
    EXPECT_TRUE(Lines().empty());
}

// The record lists one child for a template that has two. Its entry 0 goes to child 0, the trunk;
// the crown and the knot have no entry.
TEST_F(Generating, ChildrenBeyondTheRecordedOnesKeepTheirPlacement) {
    Load(kGenerator);
    Frames(2);
    Transform* tree = Roots("GeneratedLevel")[0]->transform()->GetChild(1);
    Transform* trunk = tree->GetChild(0);
    Transform* crown = tree->GetChild(1);
    // The trunk is the one recorded child: placed in world space, local scale as recorded.
    ExpectNear(trunk->position(), Vec3(1, 0, 3));
    ExpectSameRotation(trunk->rotation(), Quat::Identity());
    EXPECT_EQ(trunk->localScale(), Vec3(1, 0.5f, 1));
    // Its own child was not recorded, so it keeps its local placement, as the crown does.
    EXPECT_EQ(trunk->GetChild(0)->localPosition(), Vec3(0, 0, 0));
    // The scene text gives the crown two position numbers and a single scale number: z reads as 0,
    // and the 3 applies to the three axes.
    EXPECT_EQ(crown->localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(crown->localScale(), Vec3(3, 3, 3));
    ExpectSameRotation(crown->localRotation(), Quat::Identity());
}

TEST_F(Generating, RotationsAreAppliedInWorldSpaceAndScalesLocally) {
    Load(kGenerator);
    Frames(2);
    Transform* tree = Roots("GeneratedLevel")[0]->transform()->GetChild(1);
    Transform* trunk = tree->GetChild(0);
    // The tree is turned 60 degrees and doubled; the trunk's recorded world rotation (none)
    // holds in spite of its parent's turn, and its recorded scale is its local one.
    EXPECT_NEAR(trunk->localRotation().EulerZ(), -60, 1e-3);
    // The parent's (2, 2, 1) times the trunk's local (1, 0.5, 1), axis by axis, gives (2, 1, 1). A
    // recorded scale taken as a world scale would give (1, 0.5, 1) here.
    ExpectNear(trunk->lossyScale(), Vec3(2, 1, 1));
}

// A round trip from scene to record to scene. Layout is moved to (4, 0) and turned 45 degrees so
// that world and local values differ: the tree's local (1, 1, 2) at 10 degrees is about (4, 1.414,
// 2) at 55 degrees in the world. If the fetch stored local values, or the generator applied the
// record as local ones under a shifted root, the copy would stand elsewhere.
TEST_F(Generating, RebuildsWhatAFetchCaptured) {
    Load(R"({"objects": [
        {"id": "f", "name": "Layout", "transform": {"position": [4, 0], "rotation": 45},
         "components": [{"type": "LeveDataFetcherAndGeneratorWithSO", "levelData": {}}]},
        {"id": "tree", "name": "Tree", "parent": "f",
         "transform": {"position": [1, 1, 2], "rotation": 10, "scale": [2, 1, 1]},
         "components": [{"type": "PropData", "index": 3}]},
        {"id": "crown", "name": "Crown", "parent": "tree",
         "transform": {"position": [0, 2], "rotation": -30, "scale": 0.5}}
    ]})");
    auto* fetcher = Fetcher("Layout");
    Frames(3);
    // The generator below is handed this fetcher's levelData, so the fetch has to be finished
    // first.
    ASSERT_TRUE(fetcher->operationCompleted);

    SceneObject* generatorObject = scene->CreateObject("Generator");
    auto* generator = generatorObject->AddComponent<LeveDataFetcherAndGeneratorWithSO>();
    // fetchData is true by default, so both flags have to be set before the next frame is run.
    generator->fetchData = false;
    generator->generateData = true;
    generator->levelData = fetcher->levelData;
    // The fetched tree doubles as the template, so copy and source have the same shape and can be
    // compared child by child.
    generator->propDataList = std::vector<Ref<PropData>>{Obj("Tree")->GetComponent<PropData>()};
    Frames(2);
    ASSERT_TRUE(generator->operationCompleted);
    Transform* copy = Roots("GeneratedLevel").at(0)->transform()->GetChild(0);
    const Transform* tree = Obj("Tree")->transform();
    ExpectNear(copy->position(), tree->position());
    ExpectSameRotation(copy->rotation(), tree->rotation());
    EXPECT_EQ(copy->localScale(), tree->localScale());
    ExpectNear(copy->GetChild(0)->position(), tree->GetChild(0)->position());
    ExpectSameRotation(copy->GetChild(0)->rotation(), tree->GetChild(0)->rotation());
    EXPECT_EQ(copy->GetChild(0)->localScale(), tree->GetChild(0)->localScale());
}

// One way of leaving the generator without input. Each case supplies the inputs that its own
// message does not concern, so a single line is expected.
struct MissingCase {
    // Becomes the suffix of the test name, so it must be unique in the suite and free of spaces
    // and punctuation.
    const char* name;
    // Spliced in right after the generateData value, so the text has to begin with a comma.
    const char* fields;  // the fetcher's fields besides the flags
    const char* line;
};

class MissingData : public LevelDataTest, public ::testing::WithParamInterface<MissingCase> {};

// Absent input ends the operation rather than stalling it: the flag still turns true, so a caller
// waiting on it is released.
TEST_P(MissingData, LogsTheCaseMakesNothingAndStillCompletes) {
    Load(std::string(R"({"objects": [
        {"id": "tree", "name": "Tree", "components": [{"type": "PropData", "index": 3}]},
        {"id": "g", "name": "Generator", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "fetchData": false, "generateData": true)") +
         GetParam().fields + "}]}]}");
    Frames(3);
    EXPECT_TRUE(Fetcher("Generator")->operationCompleted);
    EXPECT_TRUE(Roots("GeneratedLevel").empty());
    // Compares the whole list, so an extra line fails the test as much as a wrong one.
    EXPECT_EQ(Lines(), std::vector<std::string>{GetParam().line});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingData,
    ::testing::Values(MissingCase{"NoTemplateList",
                                  R"(, "levelData": {"Props": [{"Index": 3, "pos": [0, 0, 0],
                        "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]}]})",
                                  "propDataList == NULL"},
                      MissingCase{"NoRecord",
                                  R"(, "propDataList": [{"ref": "tree", "component": "PropData"}])",
                                  "LevelData == null"},
                      MissingCase{"NoProps",
                                  R"(, "propDataList": [{"ref": "tree", "component": "PropData"}],
                        "levelData": {"isUpdated": true, "Props": []})",
                                  "levelData.Props.Count == 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty list is not the same as no list. Without the field the generator logs "propDataList ==
// NULL" and makes no root; with an empty one it makes the root, finds nothing to copy and
// completes.
TEST_F(Generating, AnEmptyTemplateListMakesAnEmptyGeneratedLevel) {
    Load(R"({"objects": [
        {"id": "g", "name": "Generator", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "fetchData": false, "generateData": true, "propDataList": [],
            "levelData": {"Props": [{"Index": 3, "pos": [0, 0, 0],
                "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]}]}}]}
    ]})");
    Frames(2);
    EXPECT_TRUE(Fetcher("Generator")->operationCompleted);
    ASSERT_EQ(Roots("GeneratedLevel").size(), 1u);
    EXPECT_EQ(Roots("GeneratedLevel")[0]->transform()->childCount(), 0);
}

// Templates is inactive, so the template's own WakePlacement stays asleep and the copies have to
// be woken after they are moved under the generated root.
TEST_F(Generating, CopiesWakeOnlyOnceAllArePlaced) {
    Load(R"({"objects": [
        {"id": "templates", "name": "Templates", "active": false},
        {"id": "tree", "name": "Tree", "parent": "templates",
         "components": [{"type": "PropData", "index": 3}, {"type": "WakePlacement"}]},
        {"id": "g", "name": "Generator", "components": [{"type": "LeveDataFetcherAndGeneratorWithSO",
            "fetchData": false, "generateData": true,
            "propDataList": [{"ref": "tree", "component": "PropData"}],
            "levelData": {"Props": [
                {"Index": 3, "pos": [4, 5, 6], "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]},
                {"Index": 3, "pos": [-4, 0, 1], "rot": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 1]}]}}]}
    ]})");
    Frames(1);
    Transform* generated = Roots("GeneratedLevel").at(0)->transform();
    ASSERT_EQ(generated->childCount(), 2);
    // A copy that woke as soon as it was made would have noted the template's place, the origin,
    // instead of its recorded position.
    EXPECT_EQ(generated->GetChild(0)->sceneObject()->GetComponent<WakePlacement>()->awakePosition,
              Vec3(4, 5, 6));
    EXPECT_EQ(generated->GetChild(1)->sceneObject()->GetComponent<WakePlacement>()->awakePosition,
              Vec3(-4, 0, 1));
}

}  // namespace
}  // namespace peekaro::testing
