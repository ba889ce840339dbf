/*
 * Reads and writes whole files in binary mode, so line endings pass through unchanged. Failures
 * are reported by a false return with a message in error. Writing goes through a sibling
 * ".partial" file that is renamed over the target, so a failed write leaves the previous file in
 * place.
 */
#include "engine/serialize/TextFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace peekaro::serialize {

namespace fs = std::filesystem;

bool ReadTextFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    text = out.str();
    return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error) {
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings errors such as a full disk into the stream state tested next.
        out.flush();
        if (!out) {
            error = path + ": cannot be written";
            std::error_code ignored;
            fs::remove(partial, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now.
    fs::rename(partial, path, ec);
    if (ec) {
        error = path + ": cannot be written (" + ec.message() + ")";
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace peekaro::serialize
