// The gameplay screen's advertisement hook asks the ads facade once, and a second time when the
// remote configuration is there.

#include "engine/log/Log.h"
#include "game/hud/HudFixture.h"
#include "game/remote/RemoteConfigManager.h"

namespace peekaro::testing {
namespace {

class AdvertisementHookTest : public HudTest {
  protected:
    void TearDown() override { RemoteConfigManager::Instance.reset(); }
};

TEST_F(AdvertisementHookTest, TheSecondRequestNeedsTheRemoteConfiguration) {
    StartLevel(SmallLevelJson());
    {
        log::Capture logs;
        ui->ShowInterStitialAd();
        Step();
        EXPECT_FALSE(logs.Contains("Pause add call"));
    }
    engine->scenes()
        .GetActiveScene()
        ->CreateObject("RemoteConfigManager")
        ->AddComponent<RemoteConfigManager>();
    log::Capture logs;
    ui->OnAdsPanalOpenClose();
    Step();
    EXPECT_EQ(logs.Count("Pause add call"), 1u);
}

}  // namespace
}  // namespace peekaro::testing
