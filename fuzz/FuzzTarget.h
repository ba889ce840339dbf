#pragma once
// One body per target, built either as libFuzzer's entry point (PEEKARO_LIBFUZZER) or as a plain
// function that the replay test calls, so both run exactly the same checks.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace peekaro::fuzz {

void SceneFile(const uint8_t* data, size_t size);
void StoredDate(const uint8_t* data, size_t size);
void ScriptedInputFile(const uint8_t* data, size_t size);
void CommandLine(const uint8_t* data, size_t size);
void StoreFile(const uint8_t* data, size_t size);
void StoreValues(const uint8_t* data, size_t size);
void LevelRecord(const uint8_t* data, size_t size);
void RemoteDocument(const uint8_t* data, size_t size);
void ServicesFile(const uint8_t* data, size_t size);

// Thrown by a broken invariant in the replay build; the fuzzer build aborts instead, so
// libFuzzer keeps the input as a crash.
struct InvariantViolation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Violation(const char* target, const std::string& what);

// Logs would drown the fuzzer's output and slow every input down.
void QuietLogs();

}  // namespace peekaro::fuzz

#define PEEKARO_FUZZ_CHECK(target, condition, what)                 \
    do {                                                            \
        if (!(condition)) ::peekaro::fuzz::Violation(target, what); \
    } while (false)

#if defined(PEEKARO_LIBFUZZER)
#define PEEKARO_FUZZ_TARGET(Name)                                             \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { \
        ::peekaro::fuzz::Name(data, size);                                    \
        return 0;                                                             \
    }                                                                         \
    void peekaro::fuzz::Name(const uint8_t* data, size_t size)
#else
#define PEEKARO_FUZZ_TARGET(Name) void peekaro::fuzz::Name(const uint8_t* data, size_t size)
#endif
