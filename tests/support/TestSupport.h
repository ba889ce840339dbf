#pragma once
// Shared helpers for engine and game tests: a fresh engine per test and a temporary folder.

#include <filesystem>
#include <string>

namespace peekaro::testing {

// A new empty directory under the system's temporary folder, removed when this goes away.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// Defined by each test program (Registration.cpp in its folder): the Register functions of the
// libraries it links. The test main calls it once, before any test runs.
void RegisterLinkedLibraries();

}  // namespace peekaro::testing
