/*
 * Keeps a stored random token and the handlers of this run, and delivers the token through the
 * main-thread queue instead of inside Register.
 */
#include "services/analytics/Messaging.h"

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "services/config/Installation.h"
#include "services/net/MainThread.h"

namespace peekaro::services {
namespace {

struct Handlers {
    Messaging::TokenHandler onToken;
    Messaging::MessageHandler onMessage;
    bool registered = false;
};

Handlers& H() {
    static Handlers handlers;
    return handlers;
}

}  // namespace

void Messaging::Register(TokenHandler onToken, MessageHandler onMessage) {
    std::string token = Prefs::GetString(kTokenKey);
    if (token.empty()) {
        token = RandomHex(32);
        Prefs::SetString(kTokenKey, token);
    }
    H() = {std::move(onToken), std::move(onMessage), true};
    log::Info("messaging: registered");
    // The handler is looked up at delivery, so a Reset or a second Register before then decides
    // who is called, if anyone.
    MainThread()->Post([token] {
        if (H().onToken) H().onToken(token);
    });
}

bool Messaging::registered() {
    return H().registered;
}

void Messaging::Reset() {
    H() = {};
}

}  // namespace peekaro::services
