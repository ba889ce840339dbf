#pragma once
// analytics.jsonl: every analytics, attribution and user-property record, one JSON object a
// line, appended before it counts as sent. Beside it, analytics.jsonl.sent holds how far the
// file has been uploaded (a byte offset), replaced atomically after each accepted batch, so that
// a killed process loses no record and a restart uploads each one once.
//
// Appends come from the main thread, reads and the upload mark from the service thread.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace peekaro::services {

class EventLog {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Once everything is uploaded a file larger than this starts again empty.
    static constexpr int64_t kCompactBytes = 256 * 1024;

    explicit EventLog(std::filesystem::path file);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // False when the file could not be opened for appending.
    bool usable() const { return fd_ >= 0; }
    const std::string& openError() const { return openError_; }
    const std::filesystem::path& path() const { return path_; }

    // Appends one line; false (and nothing written) when the write failed.
    bool Append(const nlohmann::json& record);
    // Makes what was appended durable on the disk.
    void Sync();

    struct Batch {
        std::vector<std::string> lines;  // records, each a JSON object
        int64_t end = 0;                 // offset just past the last line read
        int skipped = 0;                 // unreadable lines passed over
    };
    // Up to `max` whole lines not yet uploaded.
    Batch ReadPending(int max);
    bool HasPending();
    // Everything before `end` has been uploaded.
    void MarkSent(int64_t end);
    int64_t sentOffset();
    int64_t size();

  private:
    void LoadMark();
    bool WriteMark(int64_t offset);

    std::filesystem::path path_;
    std::filesystem::path markPath_;
    std::mutex mutex_;
    int fd_ = -1;
    std::string openError_;
    int64_t size_ = 0;
    int64_t sent_ = 0;
    bool dirty_ = false;
};

}  // namespace peekaro::services
