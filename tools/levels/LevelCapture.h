#pragma once
// The capture and rebuild of a level's prop layout, run headless on level files:
//
//   peekaro-levels capture LEVEL -o RECORD.json
//       records the placement of every prop root of LEVEL (objects with a PropData) and of
//       everything below them, as a LevelDataSO record in JSON
//   peekaro-levels rebuild LEVEL RECORD.json -o OUT.json [--templates TEMPLATES.json]
//       writes LEVEL with its prop roots replaced by copies of templates placed as RECORD says,
//       under a root "GeneratedLevel"; the templates are the first prop root of each index in
//       LEVEL, or in TEMPLATES.json when given
//
// Both load the level with the engine's scene loader and keep everything of it from running
// (its roots are held inactive while the fetcher works), so what is captured and written is what
// the file holds. The rebuilt level keeps the file's "meta", its objects' ids (new objects get
// "generated-N") and the shipped levels' layout of one object a line; a record index without a
// template is reported and left out. Files are written whole or not at all.

#include <string>
#include <vector>

namespace peekaro::levels {

inline constexpr const char* kCaptureUsage = "peekaro-levels capture LEVEL -o RECORD.json";
inline constexpr const char* kRebuildUsage =
    "peekaro-levels rebuild LEVEL RECORD.json -o OUT.json [--templates TEMPLATES.json]";

// `args` are the words after the command's name. Exit status: 0 done, 1 a file could not be
// read, loaded or written (the message names it), 2 a usage error. One line on standard output
// when done; messages on standard error.
int CaptureCommand(const std::vector<std::string>& args);
int RebuildCommand(const std::vector<std::string>& args);

}  // namespace peekaro::levels
