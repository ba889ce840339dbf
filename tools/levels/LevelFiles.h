#pragma once
// Reading and writing the tool's files: a file is read whole, and written next to its
// destination first and then renamed over it, so a failed write leaves the old file as it was.

#include <string>

namespace peekaro::levels {

// False with "PATH: cannot be opened" or "PATH: cannot be read".
bool ReadText(const std::string& path, std::string& text, std::string& error);
// False with "PATH: cannot be written" (and the reason when the rename fails).
bool WriteWhole(const std::string& path, const std::string& text, std::string& error);

}  // namespace peekaro::levels
