/*
 * Holds the fixed tables of places and findable sets that levels are built from, and looks entries
 * up by name. Settings keeps the places in one map that SettingNamed and SettingNames share, while
 * CategoryNamed has its own map. Both maps are built on first use and stay constant afterwards, so
 * the references handed out remain valid until the program ends. An unknown name throws instead of
 * yielding an empty entry, so a misspelt setting or category stops the caller at once.
 */
#include "LevelThemes.h"

#include <map>
#include <stdexcept>

namespace peekaro::levels {

namespace {

// A picture that does not fly: the level writer keeps it below the setting's horizon where the
// place has ground. The scale matters for big props only, whose random size of 1.1 to 2.6 is
// multiplied by it, so 0.5 gives 0.55 to 1.3; findable objects take their size from the level's
// shape.
Picture G(const char* emoji, float scale = 1.0f) {
    return {emoji, false, scale};
}
// A picture that flies. The same flag acts differently by list: as a findable object it may be
// placed at any height, as a big prop it is kept to the sky band around and above the horizon.
Picture F(const char* emoji, float scale = 1.0f) {
    return {emoji, true, scale};
}

// A function-local static is built once, on the first call, and that is thread-safe in C++11 and
// later. It also spares callers from depending on the order in which globals of different source
// files are initialised.
const std::map<std::string, Setting>& Settings() {
    // The inner values follow the member order of Setting: background, horizon, findables,
    // bigProps, fronts. Key and background name are the same in each entry and must be changed
    // together. A picture repeated among the props or fronts is drawn more often, as the writer
    // picks by index: two of the six forest props are 1F332, so it comes up a third of the time.
    // Findables hold no repeats, because the writer shuffles and cuts that list and a repeat could
    // take two of an area's kinds.
    static const std::map<std::string, Setting> settings = {
        {"meadow",
         {"meadow",
          3.0f,
          {F("1F98B"), G("1F41E"), G("1F33B"), G("1F344"), F("1F41D"), G("1F407"), G("1F40C"),
           G("1F414")},
          {G("1F333"), G("1F337", 0.7), G("1FAA8", 0.8), G("1F33E"), G("1F490", 0.7), G("1F333"),
           G("1FAB5")},
          {"1F33F", "1F340", "1F331"}}},
        {"forest",
         {"forest",
          3.0f,
          {G("1F98A"), G("1F994"), G("1F330"), G("1F989"), G("1F341"), G("1F43F"), G("1F98C"),
           G("1F344")},
          {G("1F332"), G("1F333"), G("1FAB5"), G("1FAA8", 0.8), G("1F332"), G("1FAB5")},
          {"1F33F", "1F340", "1F342"}}},
        {"sea",
         {"sea",
          3.9f,
          {G("1F41A"), G("1F980"), G("1F420"), G("2693"), G("1F419"), G("1F42C"), G("1F991"),
           G("1F421")},
          {G("1FAB8", 0.8), G("1F30A", 0.7), G("1FAA8", 0.8), G("1FAB8", 0.8), G("1F6A4", 0.8)},
          {"1FAB8", "1FAA8", "1F30A"}}},
        {"sand",
         {"sand",
          1.5f,
          {G("1F98E"), G("1F42B"), G("1F3FA"), G("1F982"), G("1F40D"), G("1F965"), G("1F3DC")},
          {G("1F334"), G("1F335"), G("1FAA8", 0.8), G("1F334"), G("1F335")},
          {"1FAA8", "1F33E", "1F335"}}},
        {"snow",
         {"snow",
          2.0f,
          {G("26C4"), G("1F9E4"), G("1F9E3"), G("1F427"), G("1F3BF"), G("1F98C"), G("1F6F7"),
           F("2744")},
          {G("1F332"), G("1F3E0"), G("1F332"), G("1FAA8", 0.8), G("1F3D4"), G("1F6D6")},
          {"1F9CA", "1FAA8", "1F332"}}},
        {"night",
         {"night",
          -2.0f,
          {F("1F319"), F("2B50"), F("1F987"), G("1F52D"), F("1F47B"), G("1F989"), G("1F56F"),
           G("1F36D")},
          {G("1F332"), G("1F3E0"), G("1F3DA"), G("1F333"), G("1FAA8", 0.8)},
          {"2728", "1F33F", "1F342"}}},
        {"town",
         {"town",
          -1.0f,
          {G("1F6B2"), G("1F511"), G("1F3A9"), G("1F4EE"), G("1F9F8"), G("1F4F7"), G("1F6F4"),
           G("2602")},
          {G("1F3E0"), G("1F3E1"), G("1F3EA"), G("1F333"), G("1F697", 0.8), G("1FAB4", 0.7),
           G("1F6A6", 0.7)},
          {"1F33F", "1F337", "1FAB4"}}},
        // All sky: everything flies.
        {"sky",
         {"sky",
          -10.0f,
          {F("1F426"), F("1FA81"), F("1F6E9"), F("1F681"), F("1F985"), F("1F54A"), F("1FA82"),
           F("1F6F8")},
          {F("2601"), F("1F308"), F("26C5"), F("2601"), F("1F324")},
          {"2601", "1F4A8", "2601"}}},
        // Things stand on the quay's deck, not on the water.
        {"harbour",
         {"harbour",
          -1.5f,
          {G("2693"), G("1F41F"), G("1F980"), G("1FA9D"), G("1F9ED"), G("1F6DF"), G("1F3A3"),
           F("1F426")},
          {G("1F4E6", 0.6), G("1FAA3", 0.55), G("1F6E2", 0.6), G("1FAA2", 0.5), G("1F3E0"),
           G("1F4E6", 0.6), G("1F3E0")},
          {"1FAA8", "1F4E6", "1FAA2"}}},
        // The sea is a strip behind the sand, where everything stands.
        {"beach",
         {"beach",
          1.5f,
          {G("1F41A"), G("1F980"), G("1F3D0"), G("1F576"), G("1F9F4"), G("1FA74"), G("1F368"),
           G("1F3C4")},
          {G("1F334"), G("26F1", 0.9), G("1FAA8", 0.8), G("1FAA3", 0.55), G("1F6F6", 0.9),
           G("1F334")},
          {"1FAA8", "1FAB8"}}},
        {"fair",
         {"fair",
          2.0f,
          {G("1F3A0"), G("1F39F"), G("1F36D"), G("1F37F"), G("1F9F8"), G("1F3AF"), G("1F3A9"),
           G("1F3B7")},
          {G("1F3AA"), G("1F3A1"), G("1F3A2"), G("1F333"), G("1F3AA"), G("1F6A9", 0.6)},
          {"1F33F", "1F337", "1F38A"}}},
        {"market",
         {"market",
          1.0f,
          {G("1F9C0"), G("1F956"), G("1F96C"), G("1F9C5"), G("1F955"), G("1F345"), G("1F33D"),
           G("1F36F")},
          {G("1F3EA"), G("1F6D2", 0.7), G("1F9FA", 0.55), G("1F4E6", 0.6), G("1FAB4", 0.7),
           G("1F333")},
          {"1F9FA", "1F33F", "1F4E6"}}},
        {"city",
         {"city",
          0.0f,
          {G("1F4F1"), G("1F3A7"), G("1F45C"), G("1F6F9"), G("1F3B8"), G("1F4BC"), G("1F355"),
           G("2615")},
          {G("1F3E2"), G("1F3E8"), G("1F3EC"), G("1F695", 0.8), G("1F68C", 0.9), G("1F6A6", 0.7),
           G("1F333")},
          {"1FAB4", "1F6A7", "1F33F"}}},
        {"farm",
         {"farm",
          2.5f,
          {G("1F414"), G("1F416"), G("1F411"), G("1F410"), G("1F986"), G("1F95A"), G("1F413"),
           G("1F407")},
          {G("1F69C", 0.9), G("1F33E"), G("1F333"), G("1F3E1"), G("1FAB5"), G("1F404"), G("1F40E")},
          {"1F33E", "1F33F", "1F331"}}},
        {"orchard",
         {"orchard",
          3.0f,
          {G("1F41B"), F("1F41D"), F("1F426"), G("1F9FA"), G("1FA9C"), G("1F43F"), G("1F33B"),
           F("1F98B")},
          {G("1F333"), G("1F332"), G("1F33E"), G("1FAA8", 0.8), G("1F3E1"), G("1F333")},
          {"1F33F", "1F340", "1F331"}}},
        {"garden",
         {"garden",
          3.0f,
          {G("1F40C"), G("1F41E"), F("1F98B"), G("1F438"), F("1F426"), G("1F994"), G("1F344"),
           G("1F3FA")},
          {G("1F337", 0.7), G("1F339", 0.7), G("1F33A", 0.7), G("1F33C", 0.7), G("1F333"),
           G("1FAB4", 0.7), G("26F2")},
          {"1F33F", "1F340", "1F331"}}},
        {"cave",
         {"cave",
          6.0f,
          {G("1F48E"), F("1F987"), G("1F56F"), G("1F5DD"), G("1F451"), G("1F52E"), G("1F3FA"),
           G("1F4FF")},
          {G("1FAA8", 0.8), G("26CF", 0.6), G("1F578", 0.8), G("1FAB5"), G("1FAA8", 0.8),
           G("1F9F0", 0.6)},
          {"1FAA8", "1FAB5", "1F9B4"}}},
        // Pictures and windows hang on the wall above the skirting board.
        {"room",
         {"room",
          1.5f,
          {G("1F9F6"), G("1F9F8"), G("1F4DA"), G("1F511"), G("1F45F"), G("1F9E6"), G("1F3B2"),
           G("1F9E9")},
          {G("1F6CB"), G("1FA91", 0.7), G("1F6CF"), G("1FAB4", 0.7), F("1F5BC", 0.7),
           F("1FA9F", 0.8), G("1F4FA", 0.7)},
          {"1FAB4", "1F4E6", "1F9FA"}}},
    };
    // The writer drops props and fronts whose picture is among the level's chosen findables, and
    // an area whose list ends up empty goes without them. Several different pictures in a list
    // make that less likely.
    return settings;
}

}  // namespace

// Returns a reference into the shared map, so nothing is copied and the caller must not expect to
// alter it. The name must match exactly, including case.
const Setting& SettingNamed(const std::string& name) {
    auto it = Settings().find(name);
    if (it == Settings().end()) throw std::runtime_error("unknown setting " + name);
    return it->second;
}

// The names come in the map's sorted order, from "beach" to "town", and not in the order of the
// table, so adding a setting can shift the positions of others.
std::vector<std::string> SettingNames() {
    std::vector<std::string> names;
    for (const auto& [name, setting] : Settings()) names.push_back(name);
    return names;
}

// A category replaces the setting's own findables throughout a level. The writer copies the list
// before shuffling it, so the order here stays as written. An empty name means no category there
// and is handled before this call; passed in here it would throw like any other unknown name.
const std::vector<Picture>& CategoryNamed(const std::string& name) {
    // The whole string identifies a kind, suffix included: "1F388" and "1F388:hue:40" share a code
    // point but count as two different things to find. The lists differ in length, and the writer
    // takes at most as many kinds as the list holds, so a short one limits the variety in an area.
    static const std::map<std::string, std::vector<Picture>> categories = {
        {"cats",
         {G("1F408"), G("1F431"), G("1F63A"), G("1F638"), G("1F639"), G("1F63B"), G("1F63C"),
          G("1F63D"), G("1F640"), G("1F63F"), G("1F63E"), G("1F408-200D-2B1B")}},
        // One balloon in many colours; they fly anywhere.
        {"balloons",
         {F("1F388"), F("1F388:hue:40"), F("1F388:hue:100"), F("1F388:hue:160"), F("1F388:hue:210"),
          F("1F388:hue:260"), F("1F388:hue:300")}},
        {"fruits",
         {G("1F34E"), G("1F34F"), G("1F350"), G("1F34A"), G("1F34B"), G("1F34C"), G("1F349"),
          G("1F347"), G("1F353"), G("1FAD0"), G("1F352"), G("1F351"), G("1F96D"), G("1F34D"),
          G("1F95D")}},
        {"faces",
         {G("1F600"), G("1F604"), G("1F606"), G("1F602"), G("1F609"), G("1F60A"), G("1F607"),
          G("1F60D"), G("1F61C"), G("1F60E"), G("1F913"), G("1F973"), G("1F634"), G("1F631"),
          G("1F914"), G("1F92A")}},
    };
    auto it = categories.find(name);
    // Thrown before the iterator is read, since dereferencing end() would be undefined behaviour.
    if (it == categories.end()) throw std::runtime_error("unknown category " + name);
    return it->second;
}

}  // namespace peekaro::levels
