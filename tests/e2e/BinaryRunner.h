#pragma once
// Runs the built peekaro binary as a user or CI would: output to files, exit status, and the
// process id for signals.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestSupport.h"

extern char** environ;

namespace peekaro {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PeekaroBinary : public ::testing::Test {
  protected:
    // Starts peekaro with its output going to files; 0 when it could not be started.
    pid_t Spawn(std::vector<std::string> args) {
        args.insert(args.begin(), PEEKARO_BINARY);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(spawned);
            return 0;
        }
        return pid;
    }

    RunResult Wait(pid_t pid) {
        RunResult result;
        if (pid == 0) return result;
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
        result.out = ReadAll(outPath);
        result.err = ReadAll(errPath);
        return result;
    }

    RunResult Run(std::vector<std::string> args) { return Wait(Spawn(std::move(args))); }

    testing::TempDir tmp;
    fs::path outPath = tmp.path() / "stdout.txt";
    fs::path errPath = tmp.path() / "stderr.txt";
};

}  // namespace peekaro
