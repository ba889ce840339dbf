// Every fuzz target over its seed corpus, then over a fixed stream of mutations of those seeds,
// so the targets' invariants are checked by every test run, not only when someone fuzzes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"

namespace peekaro {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using TargetFn = void (*)(const uint8_t*, size_t);

// One row per fuzz target. The name also picks the corpus folder, starts the names of kept failure
// files and seeds the random stream, so renaming a target changes its inputs.
struct Target {
    const char* name;
    TargetFn run;
    // An upper limit: fewer run when the time budget ends first.
    int mutations;
    // A cap on the mutation phase, so a slow (sanitizer) build still finishes in seconds; the
    // inputs run are always the same prefix of the stream.
    double budgetSeconds;
};

// Names the target in test listings instead of dumping the struct's bytes.
void PrintTo(const Target& t, std::ostream* os) {
    *os << t.name;
}

// Each name needs a folder of the same name with at least one file in the corpus, or its test
// fails.
const Target kTargets[] = {
    {"scene_file", fuzz::SceneFile, 300, 2.5},
    {"stored_date", fuzz::StoredDate, 20000, 1.0},
    {"scripted_input", fuzz::ScriptedInputFile, 20000, 1.0},
    {"command_line", fuzz::CommandLine, 20000, 1.0},
    {"store_file", fuzz::StoreFile, 300, 1.5},
    {"store_values", fuzz::StoreValues, 150, 1.5},
    {"level_record", fuzz::LevelRecord, 5000, 1.0},
    {"remote_document", fuzz::RemoteDocument, 20000, 1.0},
    {"services_file", fuzz::ServicesFile, 20000, 1.0},
};

// Reads the corpus files of one target. A missing folder makes directory_iterator throw, which
// also fails the test.
std::vector<Bytes> Seeds(const std::string& name) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PEEKARO_FUZZ_CORPUS) / name))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes the seed numbers, and with them the seeds that
    // Mutate picks.
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const fs::path& file : files) {
        // Binary mode keeps line endings and other bytes as they are on disk.
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// The mutations libFuzzer starts with: bit flips, byte changes, cuts, inserts, copies within the
// input and splices with another seed, a few of them stacked.
Bytes Mutate(const std::vector<Bytes>& seeds, std::mt19937& rng) {
    // Gives an index from 0 to n - 1. The test for 0 is needed because n - 1 would wrap round to
    // the largest size_t.
    auto pick = [&](size_t n) {
        return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    // Drawn as an int, since the standard does not allow uint8_t as the distribution's type.
    auto byte = [&] {
        return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
    };
    // One input in twenty ignores the seeds and is 0 to 63 random bytes.
    if (pick(20) == 0) {
        Bytes random(pick(64));
        for (auto& b : random) b = byte();
        return random;
    }
    // Needs at least one seed; with none this would read past the end of an empty vector. The test
    // asserts that before calling.
    Bytes in = seeds[pick(seeds.size())];
    // One to four edits are applied, each to the result of the one before.
    const int count = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < count; ++i) {
        switch (pick(8)) {
            case 0:
                // Flips a single bit. The edits that need an existing byte skip an empty input,
                // which an earlier cut can leave behind.
                if (!in.empty()) in[pick(in.size())] ^= static_cast<uint8_t>(1u << pick(8));
                break;
            case 1:
                if (!in.empty()) in[pick(in.size())] = byte();
                break;
            case 2:
                if (!in.empty()) {
                    // Punctuation of JSON-like text, where a parser changes state, and a few byte
                    // values at the edges of their ranges.
                    static const uint8_t kInteresting[] = {0,   1,   '"',  '[', ']', '{',  '}', ',',
                                                           ':', '-', '\n', ' ', '9', 0x7f, 0xff};
                    // The elements are one byte each, so sizeof is also their count.
                    in[pick(in.size())] = kInteresting[pick(sizeof kInteresting)];
                }
                break;
            case 3:
                // The new length is 0 to the current size, so this only shortens and may leave
                // nothing.
                in.resize(pick(in.size() + 1));
                break;
            case 4: {
                // The position may equal the size, in which case the 1 to 8 new bytes are
                // appended.
                size_t at = pick(in.size() + 1);
                size_t n = 1 + pick(8);
                Bytes extra(n);
                for (auto& b : extra) b = byte();
                in.insert(in.begin() + static_cast<long>(at), extra.begin(), extra.end());
                break;
            }
            case 5:
                if (!in.empty()) {
                    size_t from = pick(in.size());
                    // Cut off at the end of the input: of 10 bytes, starting at 7, at most 3 are
                    // removed.
                    size_t n = std::min(in.size() - from, 1 + pick(32));
                    in.erase(in.begin() + static_cast<long>(from),
                             in.begin() + static_cast<long>(from + n));
                }
                break;
            case 6:
                if (!in.empty()) {
                    size_t from = pick(in.size());
                    size_t n = std::min(in.size() - from, 1 + pick(64));
                    // Copied out first, because inserting a vector's own range into itself is
                    // undefined.
                    Bytes chunk(in.begin() + static_cast<long>(from),
                                in.begin() + static_cast<long>(from + n));
                    size_t to = pick(in.size() + 1);
                    in.insert(in.begin() + static_cast<long>(to), chunk.begin(), chunk.end());
                }
                break;
            default: {
                // Keeps the first `cut` bytes and adds the tail of a seed, which may be the same
                // one. Either part can be empty.
                const Bytes& other = seeds[pick(seeds.size())];
                size_t cut = pick(in.size() + 1);
                size_t from = pick(other.size() + 1);
                in.resize(cut);
                in.insert(in.end(), other.begin() + static_cast<long>(from), other.end());
                break;
            }
        }
    }
    return in;
}

// Shows at most 64 bytes, so a large input does not flood the log. The whole input is in the kept
// file.
std::string Hex(const Bytes& in) {
    std::string out;
    for (size_t i = 0; i < in.size() && i < 64; ++i) {
        // Two hex digits and the terminating zero fit in 4 bytes.
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02x", in[i]);
        out += buf;
    }
    if (in.size() > 64) out += "...";
    return out;
}

// Keeps a failing input where a developer can replay it through the fuzzer build.
std::string Keep(const std::string& target, const std::string& label, const Bytes& in) {
    fs::path dir = fs::path(PEEKARO_BINARY_DIR) / "fuzz-failures";
    fs::create_directories(dir);
    // For example scene_file-mutation-12. A later failure with the same label overwrites the file.
    fs::path file = dir / (target + "-" + label);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(in.data()), static_cast<std::streamsize>(in.size()));
    return file.string();
}

class FuzzReplay : public ::testing::TestWithParam<Target> {};

// Runs one input and turns an escaped exception into a test failure with the input attached. False
// tells the caller to stop at the first failure. A real crash is not caught and ends the whole
// process.
bool RunInput(const Target& t, const Bytes& in, const std::string& label) {
    try {
        // An empty input may come with a null pointer, so a target has to go by the size.
        t.run(in.data(), in.size());
        return true;
    } catch (const fuzz::InvariantViolation& e) {
        ADD_FAILURE() << e.what() << "\n  input " << label << " (" << in.size()
                      << " bytes): " << Hex(in) << "\n  kept in " << Keep(t.name, label, in);
        return false;
    } catch (const std::exception& e) {
        // These functions promise an error result instead; libFuzzer counts this as a crash.
        ADD_FAILURE() << t.name << ": exception escaped: " << e.what() << "\n  input " << label
                      << " (" << in.size() << " bytes): " << Hex(in) << "\n  kept in "
                      << Keep(t.name, label, in);
        return false;
    }
}

TEST_P(FuzzReplay, SeedsAndMutationsKeepTheInvariants) {
    const Target& t = GetParam();
    std::vector<Bytes> seeds = Seeds(t.name);
    // Has to come before the mutations, which draw from the seeds.
    ASSERT_FALSE(seeds.empty()) << "no seeds for " << t.name;
    for (size_t i = 0; i < seeds.size(); ++i)
        if (!RunInput(t, seeds[i], "seed-" + std::to_string(i))) return;

    // One stream per target, so adding a target changes no other target's inputs.
    std::seed_seq seed(t.name, t.name + std::char_traits<char>::length(t.name));
    // Seeded from the name alone, so a mutation number means the same input on every run with the
    // same standard library; distributions can differ between libraries.
    std::mt19937 rng(seed);
    const auto start = std::chrono::steady_clock::now();
    int ran = 0;
    // `ran` is declared outside because the summary and the last check need the number of
    // mutations that finished.
    for (; ran < t.mutations; ++ran) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
            t.budgetSeconds)
            break;
        // Drawn after the time check, so no generated input is left unrun.
        Bytes in = Mutate(seeds, rng);
        if (!RunInput(t, in, "mutation-" + std::to_string(ran))) return;
    }
    std::printf("%s: %zu seeds, %d of %d mutations\n", t.name, seeds.size(), ran, t.mutations);
    // A budget used up before the first mutation counts as a failure.
    EXPECT_GT(ran, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kTargets), [](const auto& info) {
    std::string name = info.param.name;
    // Test names may hold only letters, digits and underscores, and GoogleTest advises against
    // underscores: scene_file becomes scenefile.
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    return name;
});

}  // namespace
}  // namespace peekaro
