#pragma once
// What the level list shows of a level file without building it: its objects to find (coins
// aside) and the place name and face its "meta" gives.
//
// A file whose "meta" holds "objectsToFind" (the generator writes it, the validator checks it)
// is read only up to the end of its "meta"; any other file is read whole and its objects
// counted.

#include <string>

namespace peekaro {

struct LevelFileFacts {
    int findables = -1;  // -1: unknown (no such file, or not a scene file)
    std::string name;
    std::string face;
};

LevelFileFacts ReadLevelFileFacts(const std::string& path);

}  // namespace peekaro
