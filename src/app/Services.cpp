/*
 * Sets up the run's service configuration, remote configuration client and analytics as
 * process-wide services, and removes them in the reverse order. The configuration comes first
 * because the other two are built from its values. At the end of a run Settle deals with remote
 * configuration, and the destructor then flushes analytics.
 */
#include "app/Services.h"

#include <memory>

#include "engine/device/Device.h"
#include "engine/device/NetworkReachability.h"
#include "engine/log/Log.h"
#include "services/analytics/AnalyticsService.h"
#include "services/config/Installation.h"
#include "services/config/ServicesConfig.h"
#include "services/net/MainThread.h"
#include "services/remote/RemoteConfigClient.h"

namespace peekaro {

ServicesInstallation::ServicesInstallation(const Options& options,
                                           const std::filesystem::path& dataDir,
                                           const std::optional<std::filesystem::path>& contentDir) {
    using namespace services;
    const bool named = options.servicesFile.has_value();
    const ServicesConfig config = LoadServicesConfig(
        named ? std::filesystem::path(*options.servicesFile) : dataDir / kServicesFileName, named);
    InstallServicesConfig(config);
    const std::string shipped =
        contentDir ? (std::filesystem::absolute(*contentDir) / "remote-config.json").string() : "";
    RemoteConfigClient::Options remote =
        RemoteConfigClient::OptionsFrom(config.remoteConfig, shipped);
    // With neither a configured URL nor a content directory there is nowhere to fetch from, so the
    // URL is cleared.
    if (config.remoteConfig.url.empty() && !contentDir) remote.url.clear();
    RemoteConfigClient::Install(std::make_shared<RemoteConfigClient>(std::move(remote)));
    // Asked on the service's thread, so from the interfaces themselves, not the device cache.
    const bool offline = Device::forcedOffline();
    // The offline flag is copied in, so the service's thread does not read it from Device; when it
    // is true the interfaces are not listed at all.
    auto reachable = [offline] {
        return !offline &&
               ClassifyInterfaces(ListNetworkInterfaces()) != NetworkReachability::NotReachable;
    };
    AnalyticsService::Install(
        std::make_shared<AnalyticsService>(dataDir, config.analytics, InstallationId(),
                                           AnalyticsService::AttemptObserver{}, reachable));
    // The longest Settle waits: connect and transfer limits of 5000 and 10000 ms would give 15 s.
    timeouts_ = std::chrono::milliseconds(config.remoteConfig.connectTimeoutMs +
                                          config.remoteConfig.timeoutMs);
}

void ServicesInstallation::Settle() {
    using namespace services;
    auto remote = RemoteConfigClient::Current();
    if (!remote) return;
    if (!remote->WaitForTransfers(timeouts_))
        log::Warning("remote configuration: a fetch still runs at exit; it is given up");
    // Also done after a timeout, so completions already queued still get delivered.
    MainThread()->Drain();
}

ServicesInstallation::~ServicesInstallation() {
    using namespace services;
    if (auto analytics = AnalyticsService::Current()) analytics->FlushFor(kExitFlush);
    AnalyticsService::Install(nullptr);
    RemoteConfigClient::Install(nullptr);
    InstallServicesConfig({});
}

}  // namespace peekaro
