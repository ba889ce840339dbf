#pragma once
// Scripted input for headless runs: a text file with one event per line,
//
//   <frame> <fingerId> <phase> <x> <y>    phase: began|moved|stationary|ended|canceled
//   <frame> key <name>                    name: escape|back|space|enter|f11
//
// x and y are screen pixels with the origin at the bottom left. '#' starts a comment; blank
// lines are skipped. Frames count Engine::Step calls from 0 and never go backwards. A finger
// has to begin before it moves, stays or ends, and cannot begin twice.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace peekaro {

struct ScriptedEvent {
    int frame = 0;
    int line = 0;  // in the file, for messages
    bool isKey = false;
    PointerEvent pointer;  // when !isKey
    TouchPhase phase = TouchPhase::Began;
    Key key = Key::Unknown;  // when isKey
};

class ScriptedInput {
  public:
    // Parses `text`; on failure returns nothing and sets `error` to
    // "<sourceName>:<line>: expected ..., got ...".
    static std::optional<ScriptedInput> Parse(std::string_view text, std::string_view sourceName,
                                              std::string& error);
    // Reads and parses a file; a file that cannot be read is an error as well.
    static std::optional<ScriptedInput> Load(const std::string& path, std::string& error);

    // Feeds the events of `frame` to Input, in file order. Call once per frame, before
    // Engine::Step, with frames counting up from 0.
    void Push(int frame);

    const std::vector<ScriptedEvent>& events() const { return events_; }
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

  private:
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
};

}  // namespace peekaro
