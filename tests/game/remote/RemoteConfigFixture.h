#pragma once
// A store in a temporary folder, a remote-config server on the loopback, and runs of the game:
// each run is a fresh engine with a fresh client and manager over the same store, as a restart.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/remote/RemoteConfigManager.h"
#include "services/remote/RemoteConfigClient.h"
#include "support/FrameWait.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

namespace peekaro {

// The shipped defaults as a document, with some values changed.
inline nlohmann::json DocumentWith(nlohmann::json changes) {
    nlohmann::json doc = nlohmann::json::object();
    for (const RemoteConfigVariable& v : DefaultRemoteConfigVariables()) {
        const std::string key(AdPlaceholderName(v.placeholderName));
        if (v.variableType == RemoteConfigVariableType::BoolType)
            doc[key] = v.boolValue;
        else
            doc[key] = v.integerValue;
    }
    for (auto& [k, v] : changes.items()) {
        if (v.is_null())
            doc.erase(k);
        else
            doc[k] = v;
    }
    return doc;
}

class RemoteConfigTest : public ::testing::Test {
  protected:
    struct Run {
        std::unique_ptr<Engine> engine;
        std::shared_ptr<services::RemoteConfigClient> client;
        RemoteConfigManager* manager = nullptr;
    };

    void SetUp() override {
        Prefs::Install(KeyValueStore::Open(StoreFileIn(tmp.path())));
        RemoteConfigManager::Instance.reset();
    }
    void TearDown() override {
        services::RemoteConfigClient::Install(nullptr);
        RemoteConfigManager::Instance.reset();
        Prefs::Uninstall();
    }

    void Reopen() {
        Prefs::Uninstall();
        Prefs::Install(KeyValueStore::Open(StoreFileIn(tmp.path())));
    }

    // A new run whose client fetches `url`; the manager starts in the first frame.
    Run StartRun(std::string url, bool reachable = true,
                 std::vector<RemoteConfigVariable> table = DefaultRemoteConfigVariables(),
                 long timeoutMs = 5000) {
        Run run;
        run.engine = std::make_unique<Engine>();
        services::RemoteConfigClient::Options options;
        options.url = std::move(url);
        options.timeoutMs = timeoutMs;
        options.connectTimeoutMs = 2000;
        options.networkReachable = [reachable] { return reachable; };
        run.client = std::make_shared<services::RemoteConfigClient>(options);
        services::RemoteConfigClient::Install(run.client);
        Scene* scene = run.engine->scenes().CreateScene("Splash");
        run.manager =
            scene->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        run.manager->remoteConfigVariables = std::move(table);
        return run;
    }

    // Runs frames until the manager's start sequence has ended.
    static void FinishStart(Run& run) {
        run.engine->Step(1.0f / 60.0f);
        RemoteConfigManager* m = run.manager;
        ASSERT_TRUE(testing::RunFramesUntil(*run.engine, [m] { return !m->starting(); }));
    }

    static void EndRun(Run& run) {
        run.engine.reset();
        services::RemoteConfigClient::Install(nullptr);
        run.client.reset();
    }

    testing::TempDir tmp;
    testing::LoopbackServer server;
};

}  // namespace peekaro
