// peekaro-levels: writes, checks and draws the shipped level scenes.
//
//   peekaro-levels generate DIR          write every shipped level as DIR/<name>.json
//   peekaro-levels validate [FILE...]    check levels (default: every file in content/levels);
//                                        exit 1 when a problem is found
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "LevelWriter.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: peekaro-levels generate DIR\n"
    "       peekaro-levels validate [FILE...]\n";

int Generate(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "peekaro-levels: cannot create " << dir.string() << ": " << ec.message()
                  << '\n';
        return 1;
    }
    for (const auto& plan : peekaro::levels::ShippedLevels()) {
        const fs::path path = dir / (plan.name + ".json");
        const fs::path partial = path.string() + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << peekaro::levels::WriteLevel(plan).dump(1) << '\n';
            if (!out) {
                std::cerr << "peekaro-levels: cannot write " << partial.string() << '\n';
                return 1;
            }
        }
        fs::rename(partial, path, ec);
        if (ec) {
            std::cerr << "peekaro-levels: cannot replace " << path.string() << ": " << ec.message()
                      << '\n';
            return 1;
        }
        std::cout << "wrote " << path.string() << '\n';
    }
    return 0;
}

int Validate(std::vector<std::string> files) {
    if (files.empty()) {
        const fs::path dir = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
        if (ec) {
            std::cerr << "peekaro-levels: cannot list " << dir.string() << ": " << ec.message()
                      << '\n';
            return 2;
        }
        std::sort(files.begin(), files.end());
    }
    size_t problems = 0;
    for (const auto& file : files) {
        for (const auto& p : peekaro::levels::ValidateFile(file)) {
            std::cout << p.Format() << '\n';
            ++problems;
        }
    }
    std::cout << files.size() << " level file(s) checked, " << problems << " problem(s)\n";
    return problems ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The engine's own notes (no save store, ...) are not level problems.
    peekaro::log::SetLevel(peekaro::LogLevel::Error);
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (args[0] == "generate" && args.size() == 2) return Generate(args[1]);
    if (args[0] == "validate") {
        for (size_t i = 1; i < args.size(); ++i)
            if (args[i].starts_with("-")) {
                std::cerr << "peekaro-levels: unknown option " << args[i] << '\n' << kUsage;
                return 2;
            }
        return Validate({args.begin() + 1, args.end()});
    }
    std::cerr << kUsage;
    return 2;
}
