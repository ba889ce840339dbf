/*
 * Grades the connection from the average time of a few pings and starts analytics. Start assumes
 * grade 2 without measuring; CheckInternetSpeed runs Measure as a routine, which rewrites the
 * grade. A slow, poor or failed result schedules another check, while a good one ends the cycle.
 */
#include "game/startup/InternetSpeedEstimator.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/analytics/FirebaseAnalytics.h"

namespace peekaro {

void InternetSpeedEstimator::Start() {
    DontDestroyOnLoad(sceneObject());
    InternetSpeedEstimatorCount = 2;
    InitAllSDKS();
}

void InternetSpeedEstimator::InitAllSDKS() {
    Invoke(
        "InitFirebaseOnly", [this] { InitFirebaseOnly(); }, 0.2f);
}

void InternetSpeedEstimator::InitFirebaseOnly() {
    if (FirebaseAnalytics* analytics = firebaseAnalytics.get()) analytics->InitializedFirebase();
}

void InternetSpeedEstimator::CheckInternetSpeed() {
    // One measurement at a time: a second run would add to the same totals while the first is
    // suspended.
    if (measurement_.IsRunning()) return;
    measurement_ = StartRoutine(Measure());
}

Routine InternetSpeedEstimator::Measure() {
    const services::PingFactory make = pingFactory ? pingFactory : services::DefaultPingFactory();
    for (int i = 0; i < numberOfPings; ++i) {
        std::unique_ptr<services::PingProbe> ping = make(pingAddress);
        // The wait reads the probe through a raw pointer, so `ping` must keep owning it until the
        // time has been read.
        services::PingProbe* probe = ping.get();
        const Until done([probe] { return probe->isDone(); });
        co_await done;
        const int time = probe->time();
        // A negative time marks a failed ping, which stays out of the average and skips the
        // one-second pause.
        if (time >= 0) {
            totalPingTime += static_cast<float>(time);
            ++pingsCompleted;
            log::Info("Ping {}: {} ms", i, time);
            co_await Seconds(1.0f);
        } else {
            log::Warning("Ping {} failed.", i);
        }
        ping.reset();
    }
    const auto again = [this] {
        Invoke(
            "CheckInternetSpeed", [this] { CheckInternetSpeed(); },
            static_cast<float>(DelayToCheckAgain));
    };
    // Leaves the grade as it was and avoids dividing by zero below.
    if (pingsCompleted == 0) {
        log::Warning("No successful pings. Unable to estimate speed.");
        again();
        co_return;
    }
    const float average = totalPingTime / static_cast<float>(pingsCompleted);
    // Only logged; the grade comes from the average. An average of 50 ms gives 1 / 0.05 = 20.
    const float speed = 1.0f / (average / 1000.0f);
    log::Info("Average Ping Time: {:.2f} ms", average);
    log::Info("Estimated Speed: {:.2f} KB/s", speed);
    // The bounds are exclusive: exactly 100 ms grades as 1 and exactly 200 ms as 0.
    if (average < 100.0f) {
        InternetSpeedEstimatorCount = 2;
        InitAllSDKS();
        CancelInvoke("CheckInternetSpeed");
    } else if (average < 200.0f) {
        InternetSpeedEstimatorCount = 1;
        again();
        if (firebaseAnalytics) InitFirebaseOnly();
    } else {
        InternetSpeedEstimatorCount = 0;
        again();
    }
}

}  // namespace peekaro
