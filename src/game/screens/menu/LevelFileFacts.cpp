/*
 * Gets a level's count of findable objects, name and face from its JSON file in at most two
 * passes. The first streams the file through MetaReader, which can end the parse early. If that
 * yields no count, ReadLevelFileFacts rewinds the same stream, parses the whole document and lets
 * CountFindables do the counting, while the name and face still come from the first pass.
 */
#include "game/screens/menu/LevelFileFacts.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace peekaro {

namespace {

using Json = nlohmann::json;

// Reads the top-level "meta" object and stops at its end once it names the count; everything
// else of the file is only scanned past, never built.
class MetaReader : public nlohmann::json_sax<Json> {
  public:
    LevelFileFacts facts;
    // Set at the closing brace of "meta", so facts from a file that breaks off inside it are not
    // taken as final.
    bool metaDone = false;

    // A handler that returns true lets the parse go on; false ends it.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t v) override { return Count(static_cast<double>(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Count(static_cast<double>(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Count(v); }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& v) override {
        if (InMetaValue() && key_ == "levelName") facts.name = v;
        if (InMetaValue() && key_ == "face") facts.face = v;
        return true;
    }
    bool start_object(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_object() override {
        // The root object is depth 1 and "meta" is depth 2, so the end of an object nested inside
        // "meta" does not match here.
        if (depth_ == 2 && inMeta_) {
            inMeta_ = false;
            metaDone = true;
            if (facts.findables >= 0) return false;  // all that is needed
        }
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& k) override {
        // Only a top-level key can switch this, so a "meta" deeper in the file is ignored and the
        // next top-level key turns it off.
        if (depth_ == 1) inMeta_ = k == "meta";
        key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    bool InMetaValue() const { return inMeta_ && depth_ == 2; }
    bool Count(double v) {
        // The range check keeps the cast to int defined. A value outside it leaves findables at
        // -1, which leads to the full count.
        if (InMetaValue() && key_ == "objectsToFind" && v >= 0 && v <= 1e9)
            facts.findables = static_cast<int>(v);
        return true;
    }

    int depth_ = 0;
    bool inMeta_ = false;
    std::string key_;
};

// Returns -1 without an "objects" array, but 0 for an array that holds nothing to find. It counts
// components, so an object with two DetectableObject components adds 2.
int CountFindables(const Json& doc) {
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) return -1;
    int count = 0;
    for (const auto& object : *objects) {
        if (!object.is_object() || object.value("tag", "") == "Coin") continue;
        const auto components = object.find("components");
        if (components == object.end() || !components->is_array()) continue;
        for (const auto& c : *components)
            if (c.is_object() && c.value("type", "") == "DetectableObject") ++count;
    }
    return count;
}

}  // namespace

LevelFileFacts ReadLevelFileFacts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    MetaReader reader;
    Json::sax_parse(in, &reader);
    if (reader.metaDone && reader.facts.findables >= 0) return reader.facts;

    // No count in "meta": the whole file, counted.
    in.clear();
    // The second pass starts again from the first byte. The state bits are cleared before this
    // because seekg does nothing on a failed stream.
    in.seekg(0);
    // With exceptions off, malformed JSON gives a discarded value, and the caller gets the default
    // facts with findables at -1.
    const Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    LevelFileFacts facts = reader.facts;
    facts.findables = CountFindables(doc);
    return facts;
}

}  // namespace peekaro
