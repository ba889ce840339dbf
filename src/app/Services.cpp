#include "app/Services.h"

#include <memory>

#include "engine/log/Log.h"
#include "services/analytics/AnalyticsService.h"
#include "services/config/Installation.h"
#include "services/config/ServicesConfig.h"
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
    if (config.remoteConfig.url.empty() && !contentDir) remote.url.clear();
    RemoteConfigClient::Install(std::make_shared<RemoteConfigClient>(std::move(remote)));
    AnalyticsService::Install(
        std::make_shared<AnalyticsService>(dataDir, config.analytics, InstallationId()));
}

ServicesInstallation::~ServicesInstallation() {
    using namespace services;
    if (auto analytics = AnalyticsService::Current()) analytics->FlushFor(kExitFlush);
    AnalyticsService::Install(nullptr);
    RemoteConfigClient::Install(nullptr);
    InstallServicesConfig({});
}

}  // namespace peekaro
