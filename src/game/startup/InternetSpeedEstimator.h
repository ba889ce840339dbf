#pragma once
// The connectivity probe: holds the connection grade that decides whether the ad SDKs are
// started, starts the analytics initialisation, and can measure the connection by pinging an
// address. The grade is read through its header alone (an inline class-wide value).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/connectivity/Ping.h"

namespace peekaro {

class FirebaseAnalytics;

class InternetSpeedEstimator : public Component {
  public:
    const char* TypeName() const override { return "InternetSpeedEstimator"; }

    // 2 good, 1 slow, 0 poor.
    static inline int32_t InternetSpeedEstimatorCount = 0;

    std::string pingAddress = "8.8.8.8";
    int32_t numberOfPings = 3;
    int32_t DelayToCheckAgain = 15;  // seconds
    float totalPingTime = 0;         // ms, every successful ping of the run
    int32_t pingsCompleted = 0;
    Ref<FirebaseAnalytics> firebaseAnalytics;
    // Makes the pings; the TCP ping of services.json when empty.
    services::PingFactory pingFactory;

    void Start() override;

    void CheckInternetSpeed();
    void InitAllSDKS();
    void InitFirebaseOnly();

    bool measuring() const { return measurement_.IsRunning(); }

  private:
    Routine Measure();
    RoutineHandle measurement_;
};

}  // namespace peekaro
