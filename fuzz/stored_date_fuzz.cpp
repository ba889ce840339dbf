// Stored dates: any text to DateTime::Parse; whatever parses must come back to the same second
// through ToString and Parse, since that is how dates are stored and read again.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "fuzz/FuzzTarget.h"

namespace {

int64_t FloorSeconds(int64_t ms) {
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

}  // namespace

PEEKARO_FUZZ_TARGET(StoredDate) {
    using peekaro::DateTime;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = DateTime::Parse(text);
    if (!parsed) return;
    std::string written = parsed->ToString();
    auto again = DateTime::Parse(written);
    PEEKARO_FUZZ_CHECK(
        "stored_date", again.has_value(),
        "\"" + std::string(text) + "\" parsed, but its ToString \"" + written + "\" does not");
    PEEKARO_FUZZ_CHECK("stored_date",
                       FloorSeconds(again->unixMillis()) == FloorSeconds(parsed->unixMillis()),
                       "\"" + std::string(text) + "\" -> \"" + written + "\" moved from " +
                           std::to_string(parsed->unixMillis()) + " ms to " +
                           std::to_string(again->unixMillis()) + " ms");
    // Raw milliseconds too, since a stored date can hold any of them.
    if (size >= 8) {
        uint64_t raw = 0;
        for (int i = 0; i < 8; ++i) raw = (raw << 8) | data[i];
        // Within the four-digit years that the stored form has.
        const int64_t lo = DateTime::FromCivil(1000, 1, 1).unixMillis();
        const int64_t hi = DateTime::FromCivil(10000, 1, 1).unixMillis();
        int64_t ms = lo + static_cast<int64_t>(raw % static_cast<uint64_t>(hi - lo));
        DateTime t = DateTime::FromUnixMillis(ms);
        std::string s = t.ToString();
        auto back = DateTime::Parse(s);
        PEEKARO_FUZZ_CHECK("stored_date", back.has_value(),
                           std::to_string(ms) + " ms wrote \"" + s + "\", which does not parse");
        PEEKARO_FUZZ_CHECK("stored_date", FloorSeconds(back->unixMillis()) == FloorSeconds(ms),
                           std::to_string(ms) + " ms -> \"" + s + "\" -> " +
                               std::to_string(back->unixMillis()) + " ms");
    }
}
