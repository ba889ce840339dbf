/*
 * Runs the SDL device against a real hidden window and checks that Screen settings reach SDL while
 * it is attached. Size changes go to the window at once, whereas the sleep timeout is carried over
 * when a frame runs. After Detach the window must no longer follow Screen.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "backends/sdl/SdlDevice.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"

namespace peekaro {
namespace {

// Under SDL's offscreen video driver a real window exists without a display server.
TEST(SdlDeviceTest, WindowResolutionAndSleepTimeoutGoThroughSdl) {
    // Has to come before the video subsystem starts, which is when SDL picks its driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << SDL_GetError();
    }
    Engine engine;
    Screen::Reset();
    SdlDevice::Attach(window);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_TRUE(Screen::SetResolution(450, 800, false));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(Screen::width(), 450);

    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    // Assigning sleepTimeout alone is not enough here; the frame passes it on to SDL's screen
    // saver setting.
    engine.RunFrames(1);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    Screen::sleepTimeout = SleepTimeout::SystemSetting;
    engine.RunFrames(1);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);

    // Without a haptic device a vibration still happens, as a shake.
    if (!SdlDevice::hasHaptics()) {
        int shakes = 0;
        ListenerId id = Device::onScreenShake.AddListener([&](float) { ++shakes; });
        Device::Vibrate(200);
        EXPECT_EQ(shakes, 1);
        Device::onScreenShake.RemoveListener(id);
    }
    SdlDevice::Detach();
    EXPECT_TRUE(Screen::SetResolution(300, 300, false));  // no handler: taken as the size
    SDL_GetWindowSize(window, &w, &h);
    // Still 450 from the earlier call, although Screen has just accepted 300.
    EXPECT_EQ(w, 450);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::Reset();
}

}  // namespace
}  // namespace peekaro
