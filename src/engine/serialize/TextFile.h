#pragma once
// Text files read whole, and written next to their destination first and then renamed over it,
// so a failed write leaves the old file as it was.

#include <string>

namespace peekaro::serialize {

// False with "PATH: cannot be opened" or "PATH: cannot be read".
bool ReadTextFile(const std::string& path, std::string& text, std::string& error);
// False with "PATH: cannot be written" (and the reason when the rename fails).
bool WriteTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace peekaro::serialize
