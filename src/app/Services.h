#pragma once
// The outside services of one run, configured from services.json (--services FILE, else the one
// in the data directory, else the built-in defaults): installed before the engine starts, and at
// exit given a short while to upload what analytics still holds before they are removed.

#include <chrono>
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"

namespace peekaro {

class ServicesInstallation {
  public:
    // The most the exit waits for the analytics upload; what is left goes at the next start.
    static constexpr std::chrono::milliseconds kExitFlush{5000};

    ServicesInstallation(const Options& options, const std::filesystem::path& dataDir,
                         const std::optional<std::filesystem::path>& contentDir);
    ~ServicesInstallation();

    // At the end of the run, before the engine goes: a remote configuration transfer still in
    // progress is let finish (within its own timeouts) and its completion delivered, so what it
    // brought is cached for the next start. Runs no frame.
    void Settle();
    ServicesInstallation(const ServicesInstallation&) = delete;
    ServicesInstallation& operator=(const ServicesInstallation&) = delete;

  private:
    std::chrono::milliseconds timeouts_{0};
};

}  // namespace peekaro
