/*
 * Exercises the device layer: vibration with its screen shake fallback, network reachability,
 * memory size, screen resolution and a few settings. Almost all of it is static state shared by
 * the whole process, so tests put back what they change and remove listeners and handlers that
 * refer to their local variables. Tests replace the hardware with lambdas where they can. Where
 * real machine data is read, it is compared with a second reading instead of a constant.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/NetworkReachability.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

// With no backend, a vibration becomes a shake of the same length, announced to listeners in
// seconds: 300 ms arrives as 0.3.
TEST(Vibrate, WithoutHapticsTheScreenShakesAndSettles) {
    Engine engine;
    Device::SetHapticBackend(nullptr);
    std::vector<float> shakes;
    ListenerId id = Device::onScreenShake.AddListener([&](float s) { shakes.push_back(s); });
    engine.RunFrames(1);
    // At rest the offset is exactly zero, which is also what it must return to.
    EXPECT_EQ(Device::ScreenShakeOffset(), Vec2{});
    Device::Vibrate(300);
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_FLOAT_EQ(shakes[0], 0.3f);
    // The offset of a single frame may be close to zero, so the test keeps the largest one and
    // requires visible movement at some point.
    float largest = 0;
    for (int i = 0; i < 17; ++i) {  // 0.28 s
        engine.RunFrames(1);
        Vec2 o = Device::ScreenShakeOffset();
        EXPECT_LE(o.Length(), Device::kShakePixels * 1.2f);
        largest = std::max(largest, o.Length());
    }
    EXPECT_GT(largest, 1.0f);
    // Twenty frames make about 0.33 s, just past the 0.3 s of the shake.
    engine.RunFrames(3);
    EXPECT_EQ(Device::ScreenShakeOffset(), Vec2{});
    Device::Vibrate(0);  // nothing to do
    Device::Vibrate(-5);
    EXPECT_EQ(shakes.size(), 1u);
    // The event outlives this test, while the listener refers to its local vector.
    Device::onScreenShake.RemoveListener(id);
}

// The backend's return value decides: true means the device handled the request, false falls back
// to the shake.
TEST(Vibrate, AHapticDeviceTakesOverUnlessItFails) {
    Engine engine;
    std::vector<int> rumbles;
    bool works = true;
    // Captures locals by reference, so it has to be cleared before the test returns.
    Device::SetHapticBackend([&](int ms) {
        rumbles.push_back(ms);
        return works;
    });
    int shakes = 0;
    ListenerId id = Device::onScreenShake.AddListener([&](float) { ++shakes; });
    Device::Vibrate();
    Device::Vibrate(60000);  // capped
    // The 5000 ms cap is applied before the backend is called, and a call without an argument uses
    // the default length.
    EXPECT_EQ(rumbles, (std::vector<int>{Device::kDefaultVibrationMs, 5000}));
    EXPECT_EQ(shakes, 0);
    works = false;
    // The backend is still asked, but its false result leads to exactly one shake.
    Device::Vibrate(100);
    EXPECT_EQ(shakes, 1);
    Device::SetHapticBackend(nullptr);
    EXPECT_FALSE(Device::hasHaptics());
    Device::onScreenShake.RemoveListener(id);
}

TEST(Reachability, InterfacesAreClassified) {
    using R = NetworkReachability;
    struct Case {
        // The flags after the name are, in order: up, loopback, has an address. An interface
        // counts only if it is up, has an address and is not the loopback.
        std::vector<NetworkInterfaceInfo> interfaces;
        R expected;
    } cases[] = {
        {{}, R::NotReachable},
        {{{"lo", true, true, true}}, R::NotReachable},
        {{{"lo", true, true, true}, {"eth0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
        {{{"eth0", false, false, true}}, R::NotReachable},  // down
        {{{"eth0", true, false, false}}, R::NotReachable},  // no address
        {{{"wlan0", true, false, true}}, R::ReachableViaLocalAreaNetwork},
        {{{"wwan0", true, false, true}}, R::ReachableViaCarrierDataNetwork},
        {{{"rmnet_data0", true, false, true}}, R::ReachableViaCarrierDataNetwork},
        {{{"wwan0", true, false, true}, {"wlan0", true, false, true}},
         R::ReachableViaLocalAreaNetwork},
    };
    // The name separates carrier links from local ones, and a local link wins even when it is
    // listed after a carrier one.
    for (const Case& c : cases) EXPECT_EQ(ClassifyInterfaces(c.interfaces), c.expected);
}

TEST(Reachability, ForcedOfflineReadsNotReachable) {
    Device::SetForcedOffline(false);
    // The result depends on the machine running the test, so it is compared with a classification
    // of the current interfaces.
    EXPECT_EQ(Device::internetReachability(), ClassifyInterfaces(ListNetworkInterfaces()));
    Device::SetForcedOffline(true);
    EXPECT_TRUE(Device::forcedOffline());
    EXPECT_EQ(Device::internetReachability(), NetworkReachability::NotReachable);
    // The flag is static and would otherwise keep later tests offline.
    Device::SetForcedOffline(false);
    // The loopback is always listed on Linux.
    bool sawLoopback = false;
    for (const auto& i : ListNetworkInterfaces()) sawLoopback = sawLoopback || i.loopback;
    EXPECT_TRUE(sawLoopback);
}

// The file gives the total in kB, so 16777216 would be 16384 MB. The tolerance of 2 allows for
// different rounding.
TEST(SystemMemory, MatchesTheKernelsTotal) {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kb = 0;
    while (meminfo >> key) {
        if (key == "MemTotal:") {
            meminfo >> kb;
            break;
        }
        // Skips the rest of the line so that the next read starts at a label.
        meminfo.ignore(1 << 12, '\n');
    }
    // Stays 0 if the file or the entry is absent, which ends the test here.
    ASSERT_GT(kb, 0);
    EXPECT_NEAR(Device::systemMemorySizeMB(), kb / 1024, 2);
}

// Without a handler a valid request takes effect at once. With one, the request is passed on, the
// handler's answer is returned and the size follows from ReportSize.
TEST(ScreenTest, ResolutionWithoutAndWithAWindowHandler) {
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{540, 960, 60}));
    EXPECT_TRUE(Screen::SetResolution(900, 1600, true));
    EXPECT_EQ(Screen::width(), 900);
    EXPECT_EQ(Screen::height(), 1600);
    EXPECT_TRUE(Screen::fullScreen());

    log::Capture capture;
    // Zero, negative and oversized dimensions are refused, and the last accepted size stays in
    // place.
    for (auto [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{20000, 100}})
        EXPECT_FALSE(Screen::SetResolution(w, h, false));
    EXPECT_EQ(Screen::width(), 900);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "refused 0 x 100"));

    std::vector<std::string> asked;
    Screen::SetResolutionHandler([&](int w, int h, bool fs) {
        asked.push_back(std::to_string(w) + "x" + std::to_string(h) + (fs ? " full" : ""));
        Screen::ReportSize(w, h, fs);  // what a window does once it has resized
        return true;
    });
    // Describes the display, not the window: currentResolution keeps these values although the
    // window becomes 750 x 1333.
    Screen::ReportDisplay({1920, 1080, 144}, 96.0f);
    EXPECT_TRUE(Screen::SetResolution(750, 1333, false));
    EXPECT_EQ(asked, (std::vector<std::string>{"750x1333"}));
    EXPECT_EQ(Screen::height(), 1333);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1920, 1080, 144}));
    EXPECT_EQ(Screen::dpi(), 96.0f);
    Screen::SetResolutionHandler([](int, int, bool) { return false; });
    EXPECT_FALSE(Screen::SetResolution(10, 10, false));
    // The handler and the sizes are static, so both are reset for later tests.
    Screen::SetResolutionHandler(nullptr);
    Screen::Reset();
}

TEST(ScreenTest, SleepTimeoutAndFrameRateAreSettings) {
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    EXPECT_EQ(Screen::sleepTimeout, -1);
    Screen::Reset();
    EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);
    EXPECT_EQ(Application::targetFrameRate, -1);
    Application::targetFrameRate = 40;
    EXPECT_EQ(Application::targetFrameRate, 40);
    // Put back by hand, since the setting is shared across the process.
    Application::targetFrameRate = -1;
}

// Levels run from 0 to 5 and requests are clamped first, so 99 becomes 5 and -3 becomes 0.
// Listeners get the clamped level, and only when it differs from the current one, hence 1, 5, 0
// for four calls.
TEST(Quality, LevelsAreNamedClampedAndAnnounced) {
    EXPECT_EQ(QualitySettings::names().size(), 6u);
    EXPECT_EQ(QualitySettings::names()[QualitySettings::kDefaultLevel], "High");
    std::vector<int> seen;
    ListenerId id = QualitySettings::changed.AddListener([&](int l) { seen.push_back(l); });
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    log::Capture capture;
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    QualitySettings::SetQualityLevel(5);  // unchanged: no event
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 0}));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "level 99 is outside 0..5"));
    // Comes after the check of seen because the listener is still attached and would record this
    // change too.
    QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    QualitySettings::changed.RemoveListener(id);
}

}  // namespace
}  // namespace peekaro
