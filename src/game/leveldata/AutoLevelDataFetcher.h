#pragma once
// Runs the capture of several layouts one after another, when first enabled: for each template
// (a whole layout with its fetcher) a copy is made at the scene root, set to fetch, waited for
// and destroyed. Each copy fills the template's own record, which it shares.
//
// Keep the templates inactive (or below an inactive object) so that they do not run on their
// own; a copy is activated, and its fetcher enabled, so that it runs.
//
// In a scene file:
//   {"type": "AutoLevelDataFetcher",
//    "leveDataFetcherAndGeneratorWithSOList": [{"ref": "layout1",
//                                               "component": "LeveDataFetcherAndGeneratorWithSO"}]}

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/leveldata/LeveDataFetcherAndGeneratorWithSO.h"

namespace peekaro {

class AutoLevelDataFetcher : public Component {
  public:
    const char* TypeName() const override { return "AutoLevelDataFetcher"; }

    std::vector<Ref<LeveDataFetcherAndGeneratorWithSO>> leveDataFetcherAndGeneratorWithSOList;

    void Start() override;
    Routine StartSequence();
};

}  // namespace peekaro
