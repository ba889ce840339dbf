// peekaro-levels: writes the shipped level scenes.
//
//   peekaro-levels generate DIR    write every shipped level as DIR/<name>.json
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "LevelWriter.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3 || std::string(argv[1]) != "generate") {
        std::cerr << "usage: peekaro-levels generate DIR\n";
        return 2;
    }
    const fs::path dir = argv[2];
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
