#pragma once
// The process-wide store that the game's saved state reads and writes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace peekaro {

// Forwards to the installed store. Without one, reads give their default (with one warning
// until a store is installed) and writes are dropped with an error: the game keeps running.
class Prefs {
  public:
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string defaultValue = "");
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);

    // Replaces (and closes) any store installed before; nullptr uninstalls.
    static void Install(std::unique_ptr<KeyValueStore> store);
    static KeyValueStore* Current();
    static void Uninstall();
};

// The writes made through Prefs while one of these lives reach the file together or not at all
// (see KeyValueStore::BeginTransaction). A store installed meanwhile is not touched.
class PrefsTransaction {
  public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  private:
    KeyValueStore* store_ = nullptr;
    uint64_t generation_ = 0;
};

}  // namespace peekaro
