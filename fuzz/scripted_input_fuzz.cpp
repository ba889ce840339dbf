// Scripted input files of headless runs: any text to ScriptedInput::Parse. What parses keeps the
// promises of the format: frames never go backwards and every event knows its line.
#include <string>
#include <string_view>

#include "backends/headless/ScriptedInput.h"
#include "fuzz/FuzzTarget.h"

PEEKARO_FUZZ_TARGET(ScriptedInputFile) {
    using namespace peekaro;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = ScriptedInput::Parse(text, "fuzz.txt", error);
    if (!script) {
        PEEKARO_FUZZ_CHECK("scripted_input", !error.empty(), "a failure without a message");
        return;
    }
    int frame = 0;
    for (const ScriptedEvent& e : script->events()) {
        PEEKARO_FUZZ_CHECK("scripted_input", e.frame >= frame,
                           "frame " + std::to_string(e.frame) + " after " + std::to_string(frame));
        PEEKARO_FUZZ_CHECK("scripted_input", e.line >= 1,
                           "an event on line " + std::to_string(e.line));
        frame = e.frame;
    }
}
