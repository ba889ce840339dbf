/*
 * Forwards static calls to one store held for the whole process, and copes when there is none.
 * Reads and writes fetch the store through separate helpers, because a missing store costs a read
 * one warning and a write an error each time. Install replaces the store and raises a generation
 * number, which a transaction compares at its end to learn whether its store is still the
 * installed one.
 */
#include "engine/storage/Prefs.h"

#include <atomic>
#include <utility>

#include "engine/log/Log.h"

namespace peekaro {
namespace {

// Being local to the function, the pointer is set up at first use, whatever the order of static
// initialisation.
std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}

std::atomic<bool> gWarnedMissing{false};
// Changes with every Install, so a transaction never commits on a store that replaced its own.
uint64_t gGeneration = 0;

KeyValueStore* ForRead(std::string_view key) {
    KeyValueStore* store = Installed().get();
    // exchange returns the old value, so one caller alone gets to log until Install clears the
    // flag.
    if (!store && !gWarnedMissing.exchange(true))
        log::Warning("no store is installed; \"{}\" and other reads give their defaults", key);
    return store;
}

KeyValueStore* ForWrite(std::string_view key) {
    KeyValueStore* store = Installed().get();
    if (!store) log::Error("no store is installed; \"{}\" was not saved", key);
    return store;
}

}  // namespace

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) {
    KeyValueStore* store = ForRead(key);
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    KeyValueStore* store = ForRead(key);
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string defaultValue) {
    KeyValueStore* store = ForRead(key);
    return store ? store->GetString(key, std::move(defaultValue)) : defaultValue;
}

bool Prefs::HasKey(std::string_view key) {
    KeyValueStore* store = ForRead(key);
    return store && store->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int32_t value) {
    if (KeyValueStore* store = ForWrite(key)) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (KeyValueStore* store = ForWrite(key)) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (KeyValueStore* store = ForWrite(key)) store->SetString(key, value);
}

// The assignment destroys the previous store, which closes its file.
void Prefs::Install(std::unique_ptr<KeyValueStore> store) {
    Installed() = std::move(store);
    ++gGeneration;
    gWarnedMissing = false;
}

KeyValueStore* Prefs::Current() {
    return Installed().get();
}

void Prefs::Uninstall() {
    Install(nullptr);
}

PrefsTransaction::PrefsTransaction() : store_(Installed().get()), generation_(gGeneration) {
    if (store_) store_->BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    // After an Install, store_ points to a destroyed store. The pointer alone could not tell, as a
    // new store may get the same address.
    if (store_ && generation_ == gGeneration) store_->CommitTransaction();
}

}  // namespace peekaro
