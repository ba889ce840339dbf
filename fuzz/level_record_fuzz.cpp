// Prop layout records (the files `peekaro-levels capture` writes and `rebuild` reads): any bytes
// to the JSON parser and the record reader. Whatever is accepted must write out and read back to
// the same record, since a rebuild reads what a capture wrote.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "game/leveldata/LevelData.h"

PEEKARO_FUZZ_TARGET(LevelRecord) {
    peekaro::fuzz::QuietLogs();
    const auto* text = reinterpret_cast<const char*>(data);
    const nlohmann::json document = nlohmann::json::parse(text, text + size, nullptr, false);
    if (document.is_discarded()) return;
    peekaro::LevelDataSO record;
    std::string error;
    if (!peekaro::LevelDataFromJson(document, record, error)) {
        PEEKARO_FUZZ_CHECK("level_record", !error.empty(), "a refused record gave no reason");
        return;
    }
    const nlohmann::json written = peekaro::LevelDataToJson(record);
    peekaro::LevelDataSO again;
    PEEKARO_FUZZ_CHECK("level_record", peekaro::LevelDataFromJson(written, again, error),
                       "a record written from an accepted one is refused: " + error);
    PEEKARO_FUZZ_CHECK("level_record", peekaro::LevelDataToJson(again) == written,
                       "a record changed between writing it and reading it back: " +
                           written.dump().substr(0, 400));
}
