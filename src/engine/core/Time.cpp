/*
 * Holds the clock of the whole program in one static state. BeginFrame sets the steps and advances
 * both clocks, and EndFrame counts the frame, so frameCount() is still 0 during the first one.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace peekaro {
namespace {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    double time = 0;  // summed in double so long sessions keep millisecond precision
    double unscaledTime = 0;
    int frameCount = 0;
};

TimeState gTime;

}  // namespace

float Time::deltaTime() {
    return gTime.deltaTime;
}
float Time::unscaledDeltaTime() {
    return gTime.unscaledDeltaTime;
}
float Time::timeScale() {
    return gTime.timeScale;
}
void Time::SetTimeScale(float scale) {
    // Written so that NaN fails the comparison and also becomes 0. The current deltaTime stays as
    // it is until the next BeginFrame.
    gTime.timeScale = scale > 0 ? scale : 0.0f;
}
float Time::time() {
    return static_cast<float>(gTime.time);
}
float Time::unscaledTime() {
    return static_cast<float>(gTime.unscaledTime);
}
int Time::frameCount() {
    return gTime.frameCount;
}
double Time::preciseTime() {
    return gTime.time;
}
double Time::preciseUnscaledTime() {
    return gTime.unscaledTime;
}

void Time::Reset() {
    gTime = TimeState{};
}

void Time::BeginFrame(float unscaledStep) {
    // A negative step counts as 0, so time cannot run backwards. With a step of 0.02 and a scale
    // of 0.5, time gains 0.01 and unscaledTime 0.02.
    float step = std::max(0.0f, unscaledStep);
    gTime.unscaledDeltaTime = step;
    gTime.deltaTime = step * gTime.timeScale;
    gTime.time += static_cast<double>(gTime.deltaTime);
    gTime.unscaledTime += static_cast<double>(step);
}

void Time::EndFrame() {
    ++gTime.frameCount;
}

}  // namespace peekaro
