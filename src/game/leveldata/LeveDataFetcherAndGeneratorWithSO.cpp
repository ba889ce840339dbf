/*
 * Moves object placements between a live hierarchy and a LevelDataSO record, in one direction or
 * the other. Start launches StartSequence, which picks FetchData or GenerateData from the two
 * flags, awaits it and then raises operationCompleted. Both directions walk children by their
 * position in the child list, so a record fits a template only while the child order stays as it
 * was captured. The record is held through a shared pointer, so whatever a capture writes is seen
 * by its other holders.
 */
#include "game/leveldata/LeveDataFetcherAndGeneratorWithSO.h"

#include <string>

#include "engine/core/BuildSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"

namespace peekaro {

void LeveDataFetcherAndGeneratorWithSO::Start() {
    StartRoutine(StartSequence());
}

Routine LeveDataFetcherAndGeneratorWithSO::StartSequence() {
    // Past this test exactly one flag is set, so checking fetchData alone is enough below. This
    // exit leaves operationCompleted false.
    if (fetchData == generateData) co_return;
    if (fetchData) {
        co_await FetchData();
    } else {
        co_await GenerateData();
    }
    // Also reached when the awaited routine gave up early, for instance on a null record: the flag
    // tells that the attempt ended, not that data was written.
    operationCompleted = true;
    co_await NextFrame();
}

Routine LeveDataFetcherAndGeneratorWithSO::FetchData() {
    // Held for the whole routine, so the record outlives a field changed meanwhile.
    std::shared_ptr<LevelDataSO> record = levelData;
    if (!record) {
        log::Error("LevelData == null");
        co_return;
    }
    if (record->isUpdated) {
        log::Info("LevelDataFetcher => DataIsUpdated");
        if (!overwriteData) {
            log::Info("LevelDataFetcher => NotOverwrittingData");
            co_return;
        }
        log::Info("LevelDataFetcher => OverwrittingData");
        // The capture below appends, so without this a second run would hold the earlier roots as
        // well as the new ones.
        record->Props.clear();
    }
    log::Info("LevelDataFetcher => FetchingAndStoringData");

    // Only an environment found here by name is activated; one assigned beforehand keeps its
    // active state.
    if (!environmentTrans) {
        if (Transform* environment = transform()->Find("Environment")) {
            environmentTrans = environment;
            environment->sceneObject()->SetActive(true);
        }
    }

    for (PropData* data : sceneObject()->GetComponentsInChildren<PropData>(true)) {
        Prop prop;
        prop.Index = data->index;
        TraverseHierarchyToGetData(data->transform(), prop);
        record->Props.push_back(std::move(prop));
    }

    co_await NextFrame();
    // On a first capture the props are already stored one frame before this is set, so wait for
    // isUpdated rather than for a non-empty Props.
    record->isUpdated = true;
    log::Info("Fetch Complete");
    co_await NextFrame();
}

void LeveDataFetcherAndGeneratorWithSO::TraverseHierarchyToGetData(Transform* parent,
                                                                   Prop& parentProp) {
    parentProp.pos = parent->position();
    parentProp.rot = parent->rotation();
    parentProp.scale = parent->localScale();
    parentProp.childPropsList.reserve(parent->children().size());
    for (Transform* child : parent->children()) {
        Prop childProp;
        TraverseHierarchyToGetData(child, childProp);
        // The child's whole subtree is filled before this move, so nested lists are handed over
        // instead of copied.
        parentProp.childPropsList.push_back(std::move(childProp));
    }
}

// Makes one copy for each pair of template and record with equal index: templates 3 and 7 against
// records 3, 3, 7 give three copies. Records without a matching template are passed over silently.
Routine LeveDataFetcherAndGeneratorWithSO::GenerateData() {
    if (!propDataList) {
        log::Warning("propDataList == NULL");
        co_return;
    }
    std::shared_ptr<LevelDataSO> record = levelData;
    if (!record) {
        log::Warning("LevelData == null");
        co_return;
    }
    if (record->Props.empty()) {
        log::Warning("levelData.Props.Count == 0");
        co_return;
    }

    Scene& scene = *sceneObject()->scene();
    Ref<SceneObject> generated = scene.CreateObject("GeneratedLevel");
    // Both lists are copied so that the loops stay valid even if making an object changes the
    // originals.
    const std::vector<Ref<PropData>> templates = *propDataList;
    const std::vector<Prop> props = record->Props;
    {
        // The copies wake together once all are made and placed, as a loaded scene does; waking
        // each on its own would go over the whole scene once per copy.
        BuildSession batch(scene);
        for (const Ref<PropData>& entry : templates) {
            PropData* propTemplate = entry.get();
            if (!propTemplate) continue;
            const int32_t index = propTemplate->index;
            for (const Prop& prop : props) {
                if (prop.Index != index) continue;
                // Tested again for each record, since either object may go away while copies are
                // made; the break leaves only this template's records.
                if (!generated || !entry) break;
                std::string error;
                SceneObject* copy = serialize::Instantiate(*propTemplate->sceneObject(),
                                                           generated->transform(), error);
                if (!copy) {
                    log::Error("GenerateData: prop {} not made: {}", index, error);
                    continue;
                }
                TraverseHierarchyToSetData(copy->transform(), prop);
            }
        }
        batch.Commit();
    }
    co_await NextFrame();
}

void LeveDataFetcherAndGeneratorWithSO::TraverseHierarchyToSetData(Transform* parent,
                                                                   const Prop& parentProp) {
    // A parent is placed before its children because their recorded positions and rotations are
    // world values; moving it afterwards would carry them along.
    parent->SetPosition(parentProp.pos);
    parent->SetRotation(parentProp.rot);
    parent->SetLocalScale(parentProp.scale);
    const size_t recorded = parentProp.childPropsList.size();
    for (int i = 0; i < parent->childCount(); ++i) {
        // With three children and two recorded, the loop stops at i = 2. Recorded entries beyond
        // the actual children are ignored.
        if (static_cast<size_t>(i) >= recorded) break;
        TraverseHierarchyToSetData(parent->GetChild(i), parentProp.childPropsList[size_t(i)]);
    }
}

using Fetcher = LeveDataFetcherAndGeneratorWithSO;
PEEKARO_COMPONENT_TYPE(LeveDataFetcherAndGeneratorWithSO, [](auto& t) {
    t.Field("fetchData", &Fetcher::fetchData)
        .Field("generateData", &Fetcher::generateData)
        .Field("overwriteData", &Fetcher::overwriteData)
        .Field("propDataList", &Fetcher::propDataList)
        .Field("levelData", &Fetcher::levelData)
        .Field("environmentTrans", &Fetcher::environmentTrans)
        .Field("operationCompleted", &Fetcher::operationCompleted)
        // Aliases of the flags; saved under the fields' names only.
        .Property("_FetchData", [](Fetcher& f, bool on) { f._FetchData(on); })
        .Property("_GenerateData", [](Fetcher& f, bool on) { f._GenerateData(on); });
});

}  // namespace peekaro
