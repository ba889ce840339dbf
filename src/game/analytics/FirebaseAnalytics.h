#pragma once
// The game's one entry point to analytics and push messaging. It initialises the analytics
// service once its dependencies are confirmed, then starts the ad mediation adapter. Game events
// go through the class-wide Event, which sends them 0.6 s of real time later when analytics is
// ready and drops them otherwise.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace peekaro {

class FirebaseAnalytics : public Component {
  public:
    const char* TypeName() const override { return "FirebaseAnalytics"; }

    static inline Ref<FirebaseAnalytics> Instance;
    // Set by the dependency check, which may complete on the service's thread.
    static inline std::atomic<bool> isReady{false};
    static inline std::atomic<bool> isInitialized{false};
    static inline std::atomic<bool> resolutionFailed{false};
    static constexpr float kEventDelay = 0.6f;  // real seconds
    static constexpr const char* kNotificationsKey = "FirebaseNotifications";
    static constexpr int kMessagingMinMemoryMB = 2560;  // this much or less: no messaging
    // The device's memory in MB; tests replace it.
    static inline std::function<int()> systemMemorySizeMB;

    void Start() override;
    void OnDestroy() override;

    static void Event(const std::string& name, const std::string& parameterName,
                      const std::string& parameterValue);
    static void SetUserProperty(const std::string& name, const std::string& property);

    void InitializedFirebase();
    void InitializeMax();
    void InitilizeMessaging();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const std::string& message);

    // Tests: the class-wide state of a new run.
    static void ResetClassState();

  private:
    Routine SendAfterDelay(std::string name, std::string parameterName, std::string parameterValue);
};

}  // namespace peekaro
