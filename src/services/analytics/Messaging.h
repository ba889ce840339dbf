#pragma once
// The push-messaging SDK's stand-in: registering gives a token, made once per installation and
// kept in the store, delivered to the token handler on the main thread in the next frame. No
// message server exists for this platform, so the message handler is kept but never called.

#include <functional>
#include <string>

namespace peekaro::services {

class Messaging {
  public:
    static constexpr const char* kTokenKey = "services.messagingToken";
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& message)>;

    // Main thread.
    static void Register(TokenHandler onToken, MessageHandler onMessage);
    static bool registered();
    static void Reset();  // tests: forget the handlers of this run
};

}  // namespace peekaro::services
