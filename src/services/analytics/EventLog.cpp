/*
 * Keeps records as lines in an append-only file and remembers, as a byte offset in a second file,
 * how much of it has been uploaded. Append adds at the end, ReadPending returns lines from sent_
 * on, and MarkSent moves sent_ forward to the end that ReadPending reported. Append advances size_
 * only after a whole line is written, so what lies between sent_ and size_ is waiting for upload.
 * mutex_ guards these numbers, while batch reads and disk syncs of the log run outside it.
 */
#include "services/analytics/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/log/Log.h"

namespace peekaro::services {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

EventLog::EventLog(fs::path file) : path_(std::move(file)) {
    markPath_ = path_;
    markPath_ += ".sent";
    // O_APPEND puts each write at the file's current end, so after a cut the next line follows the
    // last kept one.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        openError_ = std::strerror(errno);
        log::Error("analytics: cannot open {}: {}; events are not kept", path_.string(),
                   openError_);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) == 0) size_ = st.st_size;
    // A process killed in the middle of an append leaves half a line; it was never sent.
    if (size_ > 0) {
        std::ifstream in(path_, std::ios::binary);
        std::string tail;
        const int64_t back = std::min<int64_t>(size_, 64 * 1024);
        in.seekg(size_ - back);
        tail.resize(static_cast<size_t>(back));
        in.read(tail.data(), back);
        if (!tail.empty() && tail.back() != '\n') {
            const size_t lastNewline = tail.rfind('\n');
            // With 100 bytes and the last newline at index 79, 80 bytes are kept and 20 dropped.
            const int64_t keep =
                lastNewline == std::string::npos ? size_ - back : size_ - back + lastNewline + 1;
            if (::ftruncate(fd_, keep) == 0) {
                log::Warning("analytics: {}: dropped an unfinished last line ({} bytes)",
                             path_.string(), size_ - keep);
                size_ = keep;
            }
        }
    }
    LoadMark();
}

EventLog::~EventLog() {
    if (fd_ >= 0) {
        Sync();
        ::close(fd_);
    }
}

void EventLog::LoadMark() {
    std::ifstream in(markPath_);
    if (!in) return;
    long long offset = -1;
    in >> offset;
    if (!in || offset < 0) {
        log::Warning("analytics: {} is unreadable; everything in {} is uploaded again",
                     markPath_.string(), path_.string());
        return;
    }
    // A mark past the end belongs to a file that has since started again.
    sent_ = offset <= size_ ? offset : 0;
}

// Writes the number to a temporary file, syncs it and renames it over the mark, so a reader finds
// the old offset or the new one and no half-written number. On failure the old mark stays.
bool EventLog::WriteMark(int64_t offset) {
    fs::path temp = markPath_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string text = std::to_string(offset) + "\n";
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) return false;
    std::error_code ec;
    fs::rename(temp, markPath_, ec);
    return !ec;
}

bool EventLog::Append(const nlohmann::json& record) {
    // Without indent, and with newlines inside strings escaped, a record stays on one line; bytes
    // that are not UTF-8 are replaced, where the default would throw.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line += '\n';
    std::lock_guard lock(mutex_);
    if (fd_ < 0) return false;
    if (!WriteAll(fd_, line)) {
        // A partial line would be taken for a killed append at the next start; cut it now.
        if (::ftruncate(fd_, size_) != 0) log::Error("analytics: cannot repair {}", path_.string());
        return false;
    }
    size_ += static_cast<int64_t>(line.size());
    dirty_ = true;
    return true;
}

void EventLog::Sync() {
    {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 || !dirty_) return;
        // Cleared before the sync, so an append that comes during it sets the flag again and is
        // covered by the next call.
        dirty_ = false;
    }
    // Outside the lock, so that an append on the main thread never waits for the disk. The
    // descriptor is closed only by the destructor.
    ::fdatasync(fd_);
}

bool EventLog::HasPending() {
    std::lock_guard lock(mutex_);
    return sent_ < size_;
}

int64_t EventLog::sentOffset() {
    std::lock_guard lock(mutex_);
    return sent_;
}

int64_t EventLog::size() {
    std::lock_guard lock(mutex_);
    return size_;
}

EventLog::Batch EventLog::ReadPending(int max) {
    Batch batch;
    int64_t from = 0, to = 0;
    {
        // The range is fixed here and read without the lock. Appends only add past its end, and a
        // failed one cuts back to size_, which is not below it.
        std::lock_guard lock(mutex_);
        from = sent_;
        to = size_;
    }
    batch.end = from;
    if (from >= to || max <= 0) return batch;
    std::ifstream in(path_, std::ios::binary);
    in.seekg(from);
    std::string line;
    int64_t offset = from;
    while (static_cast<int>(batch.lines.size()) < max && offset < to && std::getline(in, line)) {
        // The newline that getline removes is counted too: a line of 20 characters at offset 50
        // ends at 71.
        const int64_t next = offset + static_cast<int64_t>(line.size()) + 1;
        if (next > to) break;  // a line being appended right now
        offset = next;
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            ++batch.skipped;
            continue;
        }
        batch.lines.push_back(std::move(line));
    }
    batch.end = offset;
    return batch;
}

void EventLog::MarkSent(int64_t end) {
    std::lock_guard lock(mutex_);
    if (end <= sent_) return;
    if (!WriteMark(end)) {
        log::Error("analytics: cannot write {}; the batch may be uploaded again",
                   markPath_.string());
        return;
    }
    sent_ = end;
    // Under the lock no record can be added between the comparison and the cut, which would lose
    // it.
    if (sent_ == size_ && size_ > kCompactBytes && ::ftruncate(fd_, 0) == 0) {
        // The file is cut first: a mark past the end then reads as a fresh start.
        size_ = 0;
        sent_ = 0;
        WriteMark(0);
    }
}

}  // namespace peekaro::services
