#include "game/leveldata/AutoLevelDataFetcher.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Instantiate.h"

namespace peekaro {

namespace {

// The copy's counterpart of `original`: the fetcher at the same place among the fetchers of
// the copied object.
LeveDataFetcherAndGeneratorWithSO* Counterpart(const LeveDataFetcherAndGeneratorWithSO& original,
                                               const SceneObject& copy) {
    const auto mine = original.sceneObject()->GetComponents<LeveDataFetcherAndGeneratorWithSO>();
    const auto theirs = copy.GetComponents<LeveDataFetcherAndGeneratorWithSO>();
    for (size_t i = 0; i < mine.size() && i < theirs.size(); ++i)
        if (mine[i] == &original) return theirs[i];
    return nullptr;
}

}  // namespace

void AutoLevelDataFetcher::Start() {
    StartRoutine(StartSequence());
}

Routine AutoLevelDataFetcher::StartSequence() {
    const std::vector<Ref<LeveDataFetcherAndGeneratorWithSO>> list =
        leveDataFetcherAndGeneratorWithSOList;
    for (size_t i = 0; i < list.size(); ++i) {
        LeveDataFetcherAndGeneratorWithSO* original = list[i].get();
        if (!original) {
            log::Warning("AutoLevelDataFetcher: entry {} of the list is empty; skipped", i);
            continue;
        }
        std::string error;
        Ref<SceneObject> copy = serialize::Instantiate(*original->sceneObject(), nullptr, error);
        if (!copy) {
            log::Error("AutoLevelDataFetcher: entry {} could not be copied: {}", i, error);
            continue;
        }
        Ref<LeveDataFetcherAndGeneratorWithSO> fetcher = Counterpart(*original, *copy);
        if (!fetcher) {
            log::Error("AutoLevelDataFetcher: the copy of entry {} has no fetcher", i);
            Destroy(copy);
            continue;
        }
        // Set before the copy's Start, which comes with the next frame.
        fetcher->generateData = false;
        fetcher->fetchData = true;
        fetcher->SetEnabled(true);
        copy->SetActive(true);
        // A named wait: GCC 12 destroys the captures of a temporary awaiter twice across the
        // suspension, which frees the copy's life token under it.
        const Until completed([fetcher] { return !fetcher || fetcher->operationCompleted; });
        co_await completed;
        if (!fetcher)
            log::Warning(
                "AutoLevelDataFetcher: the copy of entry {} was destroyed before it "
                "completed",
                i);
        Destroy(copy);
    }
}

PEEKARO_COMPONENT_TYPE(AutoLevelDataFetcher, [](auto& t) {
    t.Field("leveDataFetcherAndGeneratorWithSOList",
            &AutoLevelDataFetcher::leveDataFetcherAndGeneratorWithSOList);
});

}  // namespace peekaro
