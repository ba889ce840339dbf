#pragma once
// Captures the placement of every prop root below this object into a LevelDataSO record
// ("fetch"), or rebuilds a layout from prop templates and such a record ("generate"), once,
// when first enabled. Level preparation only; nothing in play depends on it.
//
// In a scene file:
//   {"type": "LeveDataFetcherAndGeneratorWithSO", "fetchData": false, "generateData": true,
//    "propDataList": [{"ref": "tree", "component": "PropData"}, ...],
//    "levelData": {"isUpdated": true, "Props": [...]},
//    "environmentTrans": {"ref": "env"}}
// "_FetchData" and "_GenerateData" set the same flags as "fetchData" and "generateData".

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/leveldata/LevelData.h"

namespace peekaro {

class LeveDataFetcherAndGeneratorWithSO : public Component {
  public:
    const char* TypeName() const override { return "LeveDataFetcherAndGeneratorWithSO"; }

    bool fetchData = true;
    bool generateData = false;
    bool overwriteData = true;
    // Templates of the rebuild, matched to records by PropData index; no list at all is the
    // "missing" case of the rebuild.
    std::optional<std::vector<Ref<PropData>>> propDataList;
    // Shared: the copies of this fetcher and whoever prepared it see the same record.
    std::shared_ptr<LevelDataSO> levelData;
    // The layout's environment; when empty, the direct child "Environment" is taken and
    // activated by the capture.
    Ref<Transform> environmentTrans;
    bool operationCompleted = false;

    bool _FetchData() const { return fetchData; }
    void _FetchData(bool value) { fetchData = value; }
    bool _GenerateData() const { return generateData; }
    void _GenerateData(bool value) { generateData = value; }

    void Start() override;

    // Fetch when fetchData, generate when generateData, nothing when both or neither are set;
    // then operationCompleted, unless nothing was done.
    Routine StartSequence();
    Routine FetchData();
    Routine GenerateData();

    // Fills `parentProp` with the placement of `parent` and, recursively, of its children.
    static void TraverseHierarchyToGetData(Transform* parent, Prop& parentProp);
    // Places `parent` and, recursively, its children as recorded in `parentProp`; children
    // beyond the recorded ones keep their placement.
    static void TraverseHierarchyToSetData(Transform* parent, const Prop& parentProp);
};

}  // namespace peekaro
