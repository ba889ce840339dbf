#pragma once
// Frame time, advanced by Engine::Step. Headless runs step a fixed 1/60 s.

namespace peekaro {

class Time {
  public:
    static float deltaTime();          // scaled by timeScale
    static float unscaledDeltaTime();  // real step of this frame
    static float timeScale();
    static void SetTimeScale(float scale);  // 0 pauses game time; negative is taken as 0
    static float time();                    // game time since start, scaled
    static float unscaledTime();            // real time since start
    static float realtimeSinceStartup() { return unscaledTime(); }
    static int frameCount();  // frames completed

    // Engine use only.
    static double preciseTime();  // time() and unscaledTime() summed in double
    static double preciseUnscaledTime();
    static void Reset();
    static void BeginFrame(float unscaledStep);
    static void EndFrame();
};

}  // namespace peekaro
