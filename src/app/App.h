#pragma once
// The runner behind main(): data directory and store, log level, engine, build list, the first
// scene, then the frame loop until --frames frames have run or the engine quits.
//
// Exit status: 0 done; 1 the run failed (data directory, store, backend, scene build, a level
// that did not load, screenshot); 2 the request was wrong (unknown scene, bad input file). Every
// failure writes one line "peekaro: <message>" to the error stream before anything is created that
// it concerns.

#include <atomic>
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"

namespace peekaro {

class App {
  public:
    explicit App(Options options) : options_(std::move(options)) {}

    int Run(std::ostream& err);

    // Async-signal-safe: the running loop calls Engine::Quit at its next frame.
    static void RequestStop() { stopRequested_.store(true); }

    int framesRun() const { return framesRun_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::string& startScene() const { return startScene_; }
    // The level scene --scene asked for, played inside the gameplay scene; empty otherwise.
    const std::string& levelScene() const { return levelScene_; }

  private:
    Options options_;
    int framesRun_ = 0;
    std::filesystem::path dataDir_;
    std::string startScene_;
    std::string levelScene_;
    static inline std::atomic<bool> stopRequested_{false};
};

}  // namespace peekaro
