/*
 * Looks clips up by name in one shared cache and, on a miss, asks the sources in the order they
 * were added. What a source makes is cached under the requested name, so later calls share it.
 */
#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/log/Log.h"

namespace peekaro {
namespace {

// std::less<> lets string_view keys be looked up without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

struct Source {
    std::vector<std::string> names;
    std::function<AudioClipPtr(std::string_view)> make;

    bool Knows(std::string_view name) const {
        for (const std::string& n : names)
            if (n == name) return true;
        return false;
    }
};

std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}

AudioClipPtr Make(std::string_view name) {
    // A source that knows the name but returns null does not end the search; the next one that
    // knows it is tried.
    for (const Source& source : Sources())
        if (source.Knows(name))
            if (AudioClipPtr made = source.make(name)) return made;
    return nullptr;
}

}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr made = Make(name);
    // A miss is not cached, so a source added later can still supply the name.
    if (!made) {
        log::Warning("AudioClips: no sound is named \"{}\"", name);
        return nullptr;
    }
    cache.emplace(std::string(name), made);
    return made;
}

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return;
    Cache()[clip->name()] = std::move(clip);
}

// Makes nothing, so it can be true for a name whose sources all return null.
bool AudioClips::Has(std::string_view name) {
    if (Cache().count(name)) return true;
    for (const Source& source : Sources())
        if (source.Knows(name)) return true;
    return false;
}

void AudioClips::Clear() {
    Cache().clear();
}

void AudioClips::AddSource(std::vector<std::string> names,
                           std::function<AudioClipPtr(std::string_view name)> make) {
    Sources().push_back({std::move(names), std::move(make)});
}

std::vector<std::string> AudioClips::SourceNames() {
    std::vector<std::string> names;
    for (const Source& source : Sources())
        names.insert(names.end(), source.names.begin(), source.names.end());
    return names;
}

}  // namespace peekaro
