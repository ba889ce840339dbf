// The update prompt of the main menu follows the remote "currentVersion": shown on the first
// menu visit of a run when a newer version is published, never again in that run.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/menu/MainMenuManager.h"
#include "game/remote/RemoteConfigManager.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

class UpdatePromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Install(KeyValueStore::Open(StoreFileIn(tmp.path())));
        MainMenuManager::isShown = false;
        RemoteConfigManager::Instance.reset();
    }
    void TearDown() override {
        MainMenuManager::isShown = false;
        RemoteConfigManager::Instance.reset();
        Prefs::Uninstall();
    }

    void WithRemoteVersion(int version) {
        Scene* splash = engine.scenes().CreateScene("Splash");
        auto* remote =
            splash->CreateObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();
        RemoteConfigVariable v;
        v.placeholderName = AD_Placeholders::currentVersion;
        v.variableType = RemoteConfigVariableType::IntegerType;
        v.integerValue = version;
        remote->remoteConfigVariables = {v};
    }

    // A menu visit: the prompt exists (shown, as scenes may leave it) before the manager wakes.
    bool VisitShowsPrompt() {
        engine.scenes().AddToBuildList(
            {"MainMenu" + std::to_string(++visits), "", [](Scene& s) {
                 SceneObject* prompt = s.CreateObject("Update prompt");
                 auto* m = s.CreateObject("Main menu")->AddComponent<MainMenuManager>();
                 m->updatePanel = prompt;
                 m->currentVersion = 3;
             }});
        Scene* menu = engine.scenes().LoadSceneNow("MainMenu" + std::to_string(visits),
                                                   LoadSceneMode::Single);
        return menu && menu->FindObject("Update prompt")->activeSelf();
    }

    testing::TempDir tmp;
    Engine engine;
    int visits = 0;
};

TEST_F(UpdatePromptTest, ANewerVersionIsAnnouncedOncePerRun) {
    WithRemoteVersion(4);
    EXPECT_TRUE(VisitShowsPrompt());
    EXPECT_TRUE(MainMenuManager::isShown);
    EXPECT_FALSE(VisitShowsPrompt());
}

TEST_F(UpdatePromptTest, TheSameVersionOrNoRemoteConfigurationShowsNothing) {
    EXPECT_FALSE(VisitShowsPrompt());
    WithRemoteVersion(3);
    EXPECT_FALSE(VisitShowsPrompt());
    EXPECT_FALSE(MainMenuManager::isShown);
}

}  // namespace
}  // namespace peekaro
