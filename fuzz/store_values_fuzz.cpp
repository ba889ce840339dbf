// Store values: the input is a program of writes, deletes and reopens of one store, with keys and
// values of any bytes. Every read must give what was last acknowledged, in this run and after a
// reopen: a store never loses a value it said it kept.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzTarget.h"
#include "support/TestSupport.h"

namespace {

using peekaro::KeyValueStore;

// Decodes the fuzz input from front to back. Reads past the end give zeros, so an input of any
// length is a valid program and a value cut short is still complete.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool empty() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // The first byte ends up highest: 01 02 03 04 gives 0x01020304, while a lone 01 at the end of
    // the input gives 0x01000000.
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
        return w;
    }
    std::string Text(size_t limit) {
        // One byte picks a length from 0 to `limit`: with a limit of 24, a byte of 30 gives 30 %
        // 25 = 5. The text comes out shorter when the input ends first.
        size_t n = Byte() % (limit + 1);
        std::string s;
        while (n-- > 0 && !empty()) s += static_cast<char>(Byte());
        return s;
    }
};

// NaN is not equal to itself, so two NaNs need their own case; their payload bits are not
// compared. 0.0 and -0.0 count as the same.
bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        // The backslash is escaped as well, so a newline byte, printed as \x0a, cannot be confused
        // with a key that holds those four characters.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out;
}

// Picks the getter by the type held in `want`. Presence is checked first, so that a lost key is
// reported as missing and not as a wrong value.
void Expect(const KeyValueStore& store, const std::string& key, const KeyValueStore::Value& want,
            const char* when) {
    const std::string where = std::string(when) + ", key \"" + Printable(key) + "\"";
    PEEKARO_FUZZ_CHECK("store_values", store.HasKey(key), where + " is missing");
    if (const auto* i = std::get_if<int32_t>(&want)) {
        // The fallback differs from the wanted value in its lowest bit, so a getter that falls
        // back cannot pass by chance.
        int32_t got = store.GetInt(key, *i ^ 1);
        PEEKARO_FUZZ_CHECK(
            "store_values", got == *i,
            where + ": int " + std::to_string(*i) + " read as " + std::to_string(got));
    } else if (const auto* f = std::get_if<float>(&want)) {
        // NaN + 1 is NaN again, which SameFloat would accept, so a wanted NaN gets an ordinary
        // number as its fallback.
        float fallback = std::isnan(*f) ? 1.0f : *f + 1.0f;
        float got = store.GetFloat(key, fallback);
        PEEKARO_FUZZ_CHECK(
            "store_values", SameFloat(got, *f),
            where + ": float " + std::to_string(*f) + " read as " + std::to_string(got));
    } else {
        const std::string& s = std::get<std::string>(want);
        // One character longer than the wanted text, so the fallback never equals it, even when
        // the text is empty.
        std::string got = store.GetString(key, s + "?");
        PEEKARO_FUZZ_CHECK(
            "store_values", got == s,
            where + ": string \"" + Printable(s) + "\" read as \"" + Printable(got) + "\"");
    }
}

}  // namespace

PEEKARO_FUZZ_TARGET(StoreValues) {
    peekaro::fuzz::QuietLogs();
    peekaro::testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "peekaro.db";
    auto store = KeyValueStore::Open(file);
    std::map<std::string, KeyValueStore::Value> model;
    Reader in{data, size};
    int steps = 0;
    // At most 64 operations, reopens included, which bounds the time one input can take.
    while (!in.empty() && steps++ < 64) {
        const uint8_t op = in.Byte() % 6;
        if (op == 5) {
            // The old store must be gone before the file is opened again. With the assignment
            // alone, Open would run while the previous store was still alive.
            store.reset();
            store = KeyValueStore::Open(file);
            for (const auto& [key, value] : model) Expect(*store, key, value, "after a reopen");
            continue;
        }
        const std::string key = in.Text(24);
        KeyValueStore::Value value;
        switch (op) {
            case 0: {
                int32_t v = static_cast<int32_t>(in.Word());
                store->SetInt(key, v);
                value = v;
                break;
            }
            case 1: {
                // Copying the raw bits reaches float patterns that arithmetic seldom gives: NaNs,
                // infinities, subnormals and negative zero.
                uint32_t bits = in.Word();
                float v;
                std::memcpy(&v, &bits, sizeof v);
                store->SetFloat(key, v);
                value = v;
                break;
            }
            case 2:
            case 3: {
                std::string v = in.Text(op == 2 ? 40 : 255);
                store->SetString(key, v);
                value = v;
                break;
            }
            // The key may never have been written; then the erase does nothing and the store must
            // still say it is absent. The `continue` keeps the empty `value` out of the model.
            default:
                store->DeleteKey(key);
                model.erase(key);
                PEEKARO_FUZZ_CHECK("store_values", !store->HasKey(key),
                                   "key \"" + Printable(key) + "\" still there after its delete");
                continue;
        }
        // Replaces an earlier value of the key even if it had another type, so the store must also
        // let the latest write win across types.
        model[key] = value;
        Expect(*store, key, value, "just written");
    }
    // Expect only looks up keys the model has. Comparing the counts also finds extra ones, such as
    // a deleted key that came back.
    PEEKARO_FUZZ_CHECK("store_values", store->size() == model.size(),
                       std::to_string(store->size()) + " keys where " +
                           std::to_string(model.size()) + " were written");
    // Asked while the store still exists. A store held in memory has nothing to read back, so the
    // last round is skipped for it.
    const bool inMemory = store->inMemory();
    store.reset();
    if (inMemory) return;
    store = KeyValueStore::Open(file);
    for (const auto& [key, value] : model) Expect(*store, key, value, "after closing");
    PEEKARO_FUZZ_CHECK("store_values", store->size() == model.size(),
                       std::to_string(store->size()) + " keys after closing where " +
                           std::to_string(model.size()) + " were written");
}
