/*
 * Builds the ordered list of scenes the game can load and finds entries in it by name.
 * MakeBuildList adds the fixed scenes, then the level files in natural number order, then the
 * remaining registered builders. One set of taken names runs through all three steps, so the first
 * source of a name wins. An entry carries either a builder or the path of a level file.
 */
#include "app/BuildList.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "engine/core/SceneRegistry.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace fs = std::filesystem;

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The sizes must be compared first, because std::equal reads as many characters from `b` as `a`
// has. The lambda takes unsigned char since tolower is undefined for negative values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

}  // namespace

// Walks both names in step. For Normal2 and Normal10 the letters match, then the runs 2 and 10 are
// compared as numbers and Normal2 comes first.
bool LevelNameLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            size_t ie = i, je = j;
            while (ie < a.size() && IsDigit(a[ie])) ++ie;
            while (je < b.size() && IsDigit(b[je])) ++je;
            // Compare the runs as numbers without converting: skip leading zeros, then the
            // longer run is larger, then digit by digit.
            size_t is = i, js = j;
            while (is + 1 < ie && a[is] == '0') ++is;
            while (js + 1 < je && b[js] == '0') ++js;
            // With leading zeros skipped, 007 is one digit long and 12 is two, so 007 is smaller.
            // The last digit is always kept, so 000 still counts as 0. Runs of any length work, as
            // nothing can overflow.
            if (ie - is != je - js) return ie - is < je - js;
            if (auto c = a.substr(is, ie - is).compare(b.substr(js, je - js)); c != 0) return c < 0;
            // Equal values: fewer leading zeros first, so the order stays total.
            if (ie - i != je - j) return ie - i < je - j;
            i = ie;
            j = je;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // One name is used up: the one with nothing left comes first, as Normal before Normal1. Equal
    // names give false, which std::sort requires.
    return a.size() - i < b.size() - j;
}

std::vector<fs::path> FindLevelFiles(const fs::path& levelsDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    fs::directory_iterator it(levelsDir, ec);
    if (ec) return files;
    for (const auto& entry : it) {
        std::error_code typeEc;
        // The extension must match exactly, so Normal1.JSON is left out, as is a folder named
        // Normal1.json.
        if (!entry.is_regular_file(typeEc) || entry.path().extension() != ".json") continue;
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return LevelNameLess(a.stem().string(), b.stem().string());
    });
    return files;
}

std::vector<SceneSource> MakeBuildList(const std::optional<fs::path>& contentDir) {
    std::vector<SceneSource> list;
    std::set<std::string, std::less<>> taken;
    for (std::string_view name : kFixedScenes) {
        // Taken even when there is no builder yet, so a level file called MainMenu.json cannot
        // slip into that scene's place.
        taken.emplace(name);
        if (const SceneBuilder* builder = SceneRegistry::Find(name)) {
            list.push_back({std::string(name), "", *builder});
        } else {
            log::Debug("scene \"{}\" has no builder yet; left out of the build list", name);
        }
    }
    if (contentDir) {
        fs::path levelsDir = *contentDir / "levels";
        for (const auto& file : FindLevelFiles(levelsDir)) {
            std::string name = file.stem().string();
            if (!taken.emplace(name).second) {
                log::Warning("level file {} is skipped: the scene name \"{}\" is taken",
                             file.string(), name);
                continue;
            }
            // The path is what marks an entry as a level: App::Run treats an entry with an empty
            // one as a scene of its own.
            list.push_back({name, file.string(), {}});
        }
    }
    for (const auto& name : SceneRegistry::Names()) {
        // Passes over the fixed scenes added above, and also a builder whose name a level file
        // already has.
        if (!taken.emplace(name).second) continue;
        list.push_back({name, "", *SceneRegistry::Find(name)});
    }
    return list;
}

// The result points into `list` and holds only while that vector is unchanged. Two passes are
// needed so that an exact match further down beats an earlier one that differs in case.
const SceneSource* FindScene(const std::vector<SceneSource>& list, std::string_view name) {
    for (const auto& source : list)
        if (source.name == name) return &source;
    for (const auto& source : list)
        if (EqualsIgnoreCase(source.name, name)) return &source;
    return nullptr;
}

}  // namespace peekaro
